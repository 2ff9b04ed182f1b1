#include "desktop_portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QVariant>
#include <cstdlib>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");

// A slow or missing portal does not hold the window back for long.
constexpr int kAnswerMilliseconds = 1000;

// Whether the program has a session bus to ask: one named in the
// environment, or the user's own in the runtime folder. Without either the
// bus library would try to start a bus of its own, which outlives the
// program.
bool HasSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' && QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus");
}

// A number wrapped in as many variants as the portal wraps it in.
unsigned NumberOf(QVariant value) {
  for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
    value = value.value<QDBusVariant>().variant();
  }
  if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
    QDBusVariant inner;
    value.value<QDBusArgument>() >> inner;
    value = inner.variant();
  }
  bool ok = false;
  const unsigned number = value.toUInt(&ok);
  return ok ? number : 0;
}

// One appearance setting; 0 (no preference, normal) when the portal does not
// answer. ReadOne gives the value in one variant, the older Read in two.
unsigned ReadSetting(const QString& key) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return 0;
  for (const char* method : {"ReadOne", "Read"}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kSettings, QLatin1String(method));
    call << kAppearance << key;
    const QDBusMessage answer = bus.call(call, QDBus::Block, kAnswerMilliseconds);
    if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
      return NumberOf(answer.arguments().first());
    }
    // A portal that has not the setting says so; one without ReadOne says
    // that it does not know the method.
    if (answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) return 0;
  }
  return 0;
}

DialogTheme ThemeOf(unsigned colourScheme, unsigned contrast) {
  if (contrast == 1) return DialogTheme::HighContrast;
  return colourScheme == 1 ? DialogTheme::Dark : DialogTheme::Light;
}

}  // namespace

PortalListener::PortalListener(std::function<void(DialogTheme)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
  if (!HasSessionBus()) return;
  colourScheme_ = ReadSetting(QStringLiteral("color-scheme"));
  contrast_ = ReadSetting(QStringLiteral("contrast"));
  QDBusConnection::sessionBus().connect(kService, kPath, kSettings, QStringLiteral("SettingChanged"), this,
                                        SLOT(SettingChanged(QString, QString, QDBusVariant)));
}

DialogTheme PortalListener::Theme() const { return ThemeOf(colourScheme_, contrast_); }

void PortalListener::SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value) {
  if (nameSpace != kAppearance) return;
  if (key == QLatin1String("color-scheme")) {
    colourScheme_ = NumberOf(value.variant());
  } else if (key == QLatin1String("contrast")) {
    contrast_ = NumberOf(value.variant());
  } else {
    return;
  }
  changed_(ThemeOf(colourScheme_, contrast_));
}
