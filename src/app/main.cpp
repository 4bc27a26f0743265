#include "app/App.h"
#include "app/WriteCrashHook.h"

int main(int argc, char** argv) {
    InstallWriteCrashHookFromEnvironment();  // the write-boundary test's hook; off by default
    return RunApp(argc, argv);
}
