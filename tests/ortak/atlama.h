// A CI run that skipped a test has not tested it: with CI=true (or 1, TRUE,
// yes, the build's own rule) in the environment, every skipped GoogleTest
// case is reported as failed. The skip's reason stays in the output, and the
// failure points at the skip.
#pragma once

// Installs the check so that it runs before the result printer sees the end
// of a case: the printer already reports it as failed. Call after
// InitGoogleTest.
void AtlamaDenetimiKur();
