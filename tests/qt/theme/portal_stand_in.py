#!/usr/bin/python3
"""A stand-in for the desktop portal's Settings interface on a private session bus.

Serves org.freedesktop.portal.Settings at /org/freedesktop/portal/desktop under the
name org.freedesktop.portal.Desktop, with the appearance settings given on the
command line, and signals SettingChanged when a test changes one through
org.qorcalc.PortalStandIn.Set(key, value) on the same object.

  portal_stand_in.py [--color-scheme N] [--contrast N] [--without-read-one]

Without --contrast the portal has no contrast setting, as Debian 12's has not;
--without-read-one leaves out ReadOne, as older portals do (only Read, which
wraps the value in one more variant). It prints "ready" once it owns its name.
"""

import argparse
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

SETTINGS = "org.freedesktop.portal.Settings"
CONTROL = "org.qorcalc.PortalStandIn"
APPEARANCE = "org.freedesktop.appearance"


class NotFound(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.portal.Error.NotFound"


class UnknownMethod(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.UnknownMethod"


class Portal(dbus.service.Object):
    def __init__(self, bus, settings, read_one):
        super().__init__(bus, "/org/freedesktop/portal/desktop")
        self.settings = settings
        self.read_one = read_one

    def value(self, namespace, key):
        if namespace != APPEARANCE or key not in self.settings:
            raise NotFound(f"Requested setting {namespace} {key} not found")
        return dbus.UInt32(self.settings[key], variant_level=1)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def ReadOne(self, namespace, key):
        if not self.read_one:
            raise UnknownMethod("No such method ReadOne")
        return self.value(namespace, key)

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        return dbus.UInt32(self.settings[key], variant_level=2) if namespace == APPEARANCE and \
            key in self.settings else self.value(namespace, key)

    @dbus.service.method(SETTINGS, in_signature="as", out_signature="a{sa{sv}}")
    def ReadAll(self, namespaces):
        return {APPEARANCE: {k: dbus.UInt32(v, variant_level=1) for k, v in self.settings.items()}}

    @dbus.service.signal(SETTINGS, signature="ssv")
    def SettingChanged(self, namespace, key, value):
        pass

    @dbus.service.method(CONTROL, in_signature="su", out_signature="")
    def Set(self, key, value):
        self.settings[key] = int(value)
        self.SettingChanged(APPEARANCE, key, dbus.UInt32(value, variant_level=1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--color-scheme", type=int, default=0)
    parser.add_argument("--contrast", type=int)
    parser.add_argument("--without-read-one", action="store_true")
    args = parser.parse_args()
    settings = {"color-scheme": args.color_scheme}
    if args.contrast is not None:
        settings["contrast"] = args.contrast
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus, do_not_queue=True)
    portal = Portal(bus, settings, not args.without_read_one)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    del name, portal


if __name__ == "__main__":
    sys.exit(main())
