// Desktop notifications (the freedesktop notification service), through
// the notify-send tool of libnotify.
#pragma once

#include <string>

// Whether the session has a message bus to reach a notification service
// through: DBUS_SESSION_BUS_ADDRESS is set, or $XDG_RUNTIME_DIR/bus is a
// socket.
bool SessionBusKnown();

// Shows a notification from KIRVO with its icon and waits until it has been
// handed over. Silent, and without effect, where there is no session bus,
// no notify-send or no notification service.
void NotifyDesktop(const std::string& summary, const std::string& body);
