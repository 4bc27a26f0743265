#pragma once

// A test hook for the write-boundary test, off unless its environment variables are set:
//
//   FD_TEST_TRACE_WRITES=1          every completed save-file write goes to stderr as
//                                   "[write] N PATH" (N counts from 1 in each run)
//   FD_TEST_TRACE_WRITES=DIR        the same, and a copy of each written file is kept
//                                   in the folder DIR as "N-NAME"
//   FD_TEST_CRASH_AT_WRITE=N        the process kills itself (SIGKILL) right after the
//                                   rename of write N, as if the device died there
//   FD_TEST_CRASH_AT_WRITE=N:before the same, just before that rename: the new bytes sit
//                                   in the temporary file and the old record is in place
//
// Nothing of it runs in a normal start.
void InstallWriteCrashHookFromEnvironment();
