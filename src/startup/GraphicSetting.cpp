#include "startup/GraphicSetting.h"

#include "engine/core/Application.h"
#include "progress/UserDataManager.h"

using namespace engine;

void GraphicSetting::Start() {
    Application::targetFrameRate = kFrameRate;
    float dpi = Screen::dpi;
    if (UserDataManager::IsAlive())
        if (UserDataModel* profile = UserDataManager::instance->DataModel()) {
            dpi = profile->screenDPI;
            if (dpi == 0) {
                dpi = Screen::dpi;
                // A device that reports none keeps 0 and is asked again next start.
                UserDataManager::instance->SetDPI(dpi);
            }
        }
    QualitySettings::SetQualityLevel(QualityFor(dpi));
}
