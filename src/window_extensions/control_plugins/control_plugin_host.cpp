#include "window_extensions/control_plugins/control_plugin_host.h"

#include <QApplication>
#include <QIcon>
#include <QMetaMethod>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "extensions/control_plugins/member_invoke.h"
#include "pictures/scratch_box.h"
#include "platform/app/display_gate.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "window_extensions/automation/named_calls.h"
#include "window_extensions/automation/object_classes.h"
#include "window_extensions/control_plugins/control_plugin_adapter.h"
#include "window_extensions/control_plugins/host_requests.h"
#include "windows/service/service_window.h"

namespace qz {
namespace {

// The hidden widget the plug-in controls sit on: the service window has no
// surface of its own.
struct ControlPluginSurface {
  std::unique_ptr<QWidget> widget;
};

QWidget* PluginSurface() {
  if (!NeedDisplay() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  std::unique_ptr<QWidget>& widget = CurrentState<ControlPluginSurface>().widget;
  if (!widget) widget = std::make_unique<QWidget>();
  return widget.get();
}

std::string PluginItemId(int16_t number) { return "PI" + std::to_string(number); }

// Receives the plug-in object's hostRequest signal through one dynamic slot (no
// moc: qt_metacall is answered here). It is the object's child and ends with it.
class HostRequestSink : public QObject {
 public:
  explicit HostRequestSink(QObject* pluginObject) : QObject(pluginObject) {}

  int qt_metacall(QMetaObject::Call call, int id, void** args) override {
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod) return id;
    if (id == 0 && args[1] && args[2]) {
      const QString& name = *static_cast<const QString*>(args[1]);
      if (QVariantList* params = *static_cast<QVariantList**>(args[2])) {
        PluginHostRequest(QStringToAnsi(name), *params);
      }
    }
    return -1;
  }
};

int HostRequestSignal(const QObject& object) {
  const QMetaObject* meta = object.metaObject();
  for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
    const QMetaMethod method = meta->method(index);
    if (method.methodType() != QMetaMethod::Signal || method.parameterCount() != 2 ||
        !EqualsNoCase(method.name().toStdString(), "hostRequest")) {
      continue;
    }
    const QByteArray list = method.parameterTypeName(1);
    if (method.parameterMetaType(0).id() == QMetaType::QString &&
        (list == "QVariantList*" || list == "QList<QVariant>*")) {
      return index;
    }
  }
  return -1;
}

// The ProgID the control is made by: the registry's, else the one the
// plug-in's own name gives when a factory offers it.
const ObjectClass* ControlClass(int16_t number, const std::string& registryProgId) {
  if (!registryProgId.empty()) return FindObjectClass(registryProgId);
  return FindObjectClass("QzPI" + std::to_string(number) + ".QzPICtrl");
}

QImage DesignerPictureOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QImage:
      return value.value<QImage>();
    case QMetaType::QPixmap:
      return value.value<QPixmap>().toImage();
    case QMetaType::QIcon: {
      const QIcon icon = value.value<QIcon>();
      const QList<QSize> sizes = icon.availableSizes();
      return sizes.isEmpty() ? QImage() : icon.pixmap(sizes.front()).toImage();
    }
    default:
      return {};
  }
}

}  // namespace

bool ConnectHostRequests(QObject* pluginObject) {
  if (!pluginObject) return false;
  const int signal = HostRequestSignal(*pluginObject);
  if (signal < 0) return false;
  auto* sink = new HostRequestSink(pluginObject);
  return static_cast<bool>(QMetaObject::connect(
      pluginObject, signal, sink, QObject::staticMetaObject.methodCount(), Qt::DirectConnection));
}

ControlPluginMade CreateControlPlugin(int16_t number, const std::string& registryProgId) {
  const ObjectClass* objectClass = ControlClass(number, registryProgId);
  if (!objectClass) return {};
  // Only a plug-in that is there starts the display for its surface.
  QWidget* surface = PluginSurface();
  if (!surface) return {};
  const std::string progId = QStringToAnsi(objectClass->progId);
  HostContainer* container =
      ServiceWindow().objExtW.AddToForm(surface, progId, PluginItemId(number));
  if (!container) return {};
  std::optional<QVariant> pluginClass = ReadMember(container->Control(), "PlugInClass");
  QObject* pluginObject = pluginClass ? ObjectOf(*pluginClass) : nullptr;
  if (!pluginObject) return {};
  ConnectHostRequests(pluginObject);
  return {std::make_shared<ControlPluginAdapter>(pluginObject),
          QStringToAnsi(objectClass->library)};
}

bool ControlDesignerImage(int16_t number) {
  HostContainer* container = ServiceWindow().objExtW.GetCtl(PluginItemId(number));
  if (!container) return false;
  const std::optional<QVariant> value = ReadMember(container->Control(), "DesignerImage");
  const QImage image = value ? DesignerPictureOf(*value) : QImage();
  if (image.isNull()) return false;
  Scratch().TempPic.picture = Picture::Bitmap(image);
  return !Scratch().TempPic.picture.Empty();
}

void EndControlPlugin(int16_t number) {
  // A service window already unloaded took its controls down with it.
  if (F_WSSonst* window = LoadedServiceWindow())
    window->objExtW.RemoveControl(PluginItemId(number));
}

void RegisterControlPlugins() {
  PluginHosts& hosts = Plugins().hosts;
  hosts.CreateControlPlugin = CreateControlPlugin;
  hosts.ControlDesignerImage = ControlDesignerImage;
  hosts.EndControlPlugin = EndControlPlugin;
}

}  // namespace qz
