#pragma once
#include <string>
#include <vector>

// Writes down the critical warnings of GTK, GDK and GLib (a failed g_return_if_fail: a widget
// laid out in less room than it asks for, a call on a destroyed object) while it lives; each
// still reaches stderr as before.
class GtkCriticalWatch {
public:
    GtkCriticalWatch();
    ~GtkCriticalWatch();
    GtkCriticalWatch(const GtkCriticalWatch&) = delete;
    GtkCriticalWatch& operator=(const GtkCriticalWatch&) = delete;

    // "<domain>: <message>" per warning, one a line; empty when none came.
    std::string text() const;

private:
    std::vector<std::string> messages;
    std::vector<unsigned> handlers;
};
