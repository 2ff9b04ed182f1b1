#pragma once
// The desktop's appearance as its portal tells it over D-Bus
// (org.freedesktop.portal.Settings, namespace org.freedesktop.appearance):
// "color-scheme" (0 no preference, 1 dark, 2 light) and, where the portal
// has it, "contrast" (0 normal, 1 high; a portal without it means normal).

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/resources.h"

// Reads the portal's settings once, then listens to its SettingChanged
// signal and calls `changed` with the new theme whenever one of the
// appearance settings changes.
class PortalListener final : public QObject {
  Q_OBJECT

 public:
  explicit PortalListener(std::function<void(DialogTheme)> changed, QObject* parent = nullptr);

  // High contrast when the portal asks for it, else dark when it prefers
  // dark, else light; light when there is no session bus or no portal on
  // it.
  DialogTheme Theme() const;

 private slots:
  void SettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

 private:
  std::function<void(DialogTheme)> changed_;
  unsigned colourScheme_ = 0;
  unsigned contrast_ = 0;
};
