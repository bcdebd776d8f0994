// Desktop notifications (the freedesktop notification service), through
// the notify-send tool of libnotify.
#pragma once

#include <string>

// Whether the session has a message bus to reach a notification service
// through: DBUS_SESSION_BUS_ADDRESS is set, or $XDG_RUNTIME_DIR/bus is a
// socket.
bool SessionBusKnown();

// The text with the characters of the notification body's markup (&, <, >
// and quotes) written as entities, so that it shows as written.
std::string EscapeMarkup(const std::string& text);

// Shows a notification from KIRVO with its icon and waits until it has been
// handed over. The body is shown as written: markup in it (a folder named
// "<b>", say) is escaped, not interpreted. Silent, and without effect, where there is no session bus,
// no notify-send or no notification service.
void NotifyDesktop(const std::string& summary, const std::string& body);
