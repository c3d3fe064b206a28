#pragma once
// Plug-in controls: a Qt object plug-in (sdk/quazor_objects.h) whose factory
// makes "QzPI<n>.QzPICtrl", or the ProgID the registry names under that key, is
// the plug-in control of number n. The control is hosted, never shown, on the
// service window under "PI<n>"; its property "PlugInClass" is the plug-in
// object, which the manager holds through ControlPluginAdapter and whose signal
// hostRequest(name, params) reaches PluginHostRequest directly, so that the
// results are in the list when the signal returns. The control's property
// "DesignerImage" is the plug-in's picture for a designer.
#include <QObject>
#include <cstdint>
#include <string>

#include "extensions/plugins/plugin_manager.h"

namespace qz {

// Hosts the control of a number; the ProgID the registry names ("" for none).
// No plug-in object when nothing makes the control or it has no plug-in object.
ControlPluginMade CreateControlPlugin(int16_t number, const std::string& registryProgId);
// Routes the object's signal hostRequest(QString, QVariantList*) to the host's
// handler; false when the object has no such signal.
bool ConnectHostRequests(QObject* pluginObject);
// Puts the designer picture of the control of a number into TempPic; true when
// the control gave one.
bool ControlDesignerImage(int16_t number);
// Takes the control of a number off the service window, when it is loaded.
void EndControlPlugin(int16_t number);

// Fills the plug-in manager's seams for plug-in controls.
void RegisterControlPlugins();

}  // namespace qz
