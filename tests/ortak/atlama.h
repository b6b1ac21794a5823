// A CI run that skipped a test has not tested it: with CI=true (or 1, TRUE,
// yes, the build's own rule) in the environment, every skipped GoogleTest
// case is reported as failed. The skip's reason stays in the output, and the
// failure points at the skip.
#pragma once

// Installs the check so that it runs before the result printer sees the end
// of a case: the printer already reports it as failed. Call after
// InitGoogleTest.
void AtlamaDenetimiKur();

// Points $XDG_STATE_HOME (where the program keeps its history file) at a
// folder of this test process's own, removed at its exit, unless the
// environment already names one: a program a test starts never writes the
// user's own history, and two test processes never share one.
void DurumKlasoruAyir();
