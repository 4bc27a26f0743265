/*
 * Shows notifications on the Linux desktop through libnotify. Show starts the library on first use
 * and keeps a reference to each pop-up in shown_, which CloseAll uses to take them down. The first
 * failure sets disabled_, and later calls to Show then return at once.
 */
#include "platform/LibnotifyPresenter.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {
// Looks for the bus address first, then for the usual socket in the runtime folder. The error_code
// overload makes a file system error count as no bus instead of throwing.
bool HasSessionBus() {
    if (const char* addr = std::getenv("DBUS_SESSION_BUS_ADDRESS"); addr && *addr) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::string(runtime) + "/bus", ec);
}

// The large icon as one of the game's sprites, when there is one by that name.
std::string IconPath(const std::string& name) {
    // The name must be a plain file name: a slash or ".." could lead out of the sprites folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return "";
    std::string path = Application::assetsPath() + "/sprites/" + name + ".svg";
    std::error_code ec;
    // The path goes to another process with its own working directory, so a relative one could
    // miss the file.
    return std::filesystem::is_regular_file(path, ec) ? std::filesystem::absolute(path, ec).string()
                                                      : "";
}
}  // namespace

std::unique_ptr<LibnotifyPresenter> LibnotifyPresenter::CreateIfSessionBus() {
    if (!HasSessionBus()) return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<LibnotifyPresenter>(new LibnotifyPresenter());
}

LibnotifyPresenter::~LibnotifyPresenter() {
    // What is on the desktop stays there; only our references go.
    for (NotifyNotification* n : shown_) g_object_unref(G_OBJECT(n));
}

void LibnotifyPresenter::Show(const PlatformNotification& notification) {
    if (disabled_) return;
    if (!notify_is_initted() && !notify_init("Flitterdell")) {
        disabled_ = true;
        Debug::LogWarning("reminders: no desktop notifications (libnotify did not start)");
        return;
    }
    // The body is read as markup by many daemons: show it as plain text.
    gchar* body = g_markup_escape_text(notification.text.c_str(), -1);
    const std::string icon = IconPath(notification.largeIcon);
    NotifyNotification* n = notify_notification_new(notification.title.c_str(), body,
                                                    icon.empty() ? nullptr : icon.c_str());
    // The notification keeps its own copy of the text, so ours can be freed here.
    g_free(body);
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        disabled_ = true;
        Debug::LogWarning(std::string("reminders: no desktop notifications: ") +
                          (error ? error->message : "the service did not answer"));
        if (error) g_error_free(error);
        // A pop-up that failed never enters shown_, so its reference is dropped here.
        g_object_unref(G_OBJECT(n));
        return;
    }
    shown_.push_back(n);
}

void LibnotifyPresenter::CloseAll() {
    for (NotifyNotification* n : shown_) {
        // Closing takes it off the desktop; the reference is ours to release either way. Errors
        // are ignored, as the user may have closed it already.
        notify_notification_close(n, nullptr);
        g_object_unref(G_OBJECT(n));
    }
    shown_.clear();
}
