#!/bin/sh
# Runs a test program on a private message bus that also stands in for the
# system bus, so nothing reaches the machine's own login manager.
exec dbus-run-session -- sh -c 'DBUS_SYSTEM_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" exec "$@"' sh "$@"
