/*
 * Puts its own GLib log handler on a few domains while a GtkCriticalWatch lives; the handler
 * stores each critical message in the object and passes it on to GLib's default handler.
 */
#include "editor/wx/tests/support/GtkCriticals.h"

#include <glib.h>

namespace {

constexpr const char* kDomains[] = {"Gtk", "Gdk", "GLib", "GLib-GObject"};

void noteCritical(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer messages) {
    // A null domain or message becomes an empty text, since std::string cannot be built from null.
    static_cast<std::vector<std::string>*>(messages)->push_back(std::string(domain != nullptr ? domain : "") + ": " +
                                                                (message != nullptr ? message : ""));
    g_log_default_handler(domain, level, message, nullptr);
}

} // namespace

GtkCriticalWatch::GtkCriticalWatch() {
    for (const char* domain : kDomains) {
        // GLib picks a handler when its mask covers all the level bits of a message, so the fatal
        // flag is needed to catch criticals that were made fatal.
        handlers.push_back(g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL),
                                             noteCritical, &messages));
    }
}

GtkCriticalWatch::~GtkCriticalWatch() {
    // Handler i was set for domain i, and GLib removes a handler by that same pair.
    for (size_t i = 0; i < handlers.size(); ++i) {
        g_log_remove_handler(kDomains[i], handlers[i]);
    }
}

std::string GtkCriticalWatch::text() const {
    std::string all;
    for (const std::string& message : messages) {
        all += message + "\n";
    }
    return all;
}
