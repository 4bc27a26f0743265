#pragma once
// The goal record is shared with the remote configuration, which reads the same JSON form
// ({"goalConfigs":[{"lvlFrom":1,"lvlTo":5,"goalMin":100,"goalMax":150}, ...]}).
#include "progress/GoalConfig.h"
