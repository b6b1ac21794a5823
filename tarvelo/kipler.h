// The program's modes; main picks one from the command line.
#pragma once

// --durum: two samples one refresh period apart, the status document on
// standard output, then exit.
int DurumKipi();
// --penceresiz: the sampler and the HTTP endpoint without a window, until
// SIGINT or SIGTERM.
int PenceresizKipi(int argc, char** argv);
// the window (only where a toolkit was built)
int PencereKipi(int argc, char** argv);
