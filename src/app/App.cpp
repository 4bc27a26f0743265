#include "app/App.h"

#include <cstdio>

#include "engine/core/Engine.h"

int RunApp(int, char**) {
    Engine::Frame(1.0 / 60);
    std::puts("flitterdell");
    return 0;
}
