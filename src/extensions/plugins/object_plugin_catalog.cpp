#include "extensions/plugins/object_plugin_catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLibrary>
#include <QPluginLoader>
#include <cstdio>
#include <limits>
#include <unordered_set>
#include <utility>

#include "platform/files/paths.h"
#include "platform/libraries/code_folders.h"
#include "platform/libraries/owner_only.h"
#include "platform/runtime.h"
#include "platform/text/text.h"
#include "quazor_objects.h"

namespace qz {
namespace {

struct ProgramCatalogState {
  std::optional<PluginCatalog> catalog;
};

std::string NativeOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The declaration of a plug-in control; nothing when it is not in the form
// {"CmdNumber": n, "VarCategory": "text"}.
std::optional<ControlOffer> ControlOfferOf(const QJsonValue& value) {
  if (!value.isObject()) return std::nullopt;
  const QJsonObject declaration = value.toObject();
  const QJsonValue number = declaration.value(QLatin1String("CmdNumber"));
  const QJsonValue category = declaration.value(QLatin1String("VarCategory"));
  const double wanted = number.toDouble(0);
  if (!number.isDouble() || wanted != static_cast<int>(wanted) || wanted < 1 ||
      wanted > std::numeric_limits<int16_t>::max()) {
    return std::nullopt;
  }
  if (!category.isUndefined() && !category.isString()) return std::nullopt;
  return ControlOffer{static_cast<int16_t>(wanted), QStringToAnsi(category.toString())};
}

// Qt's plug-in loader warns on its own about metadata it cannot read; the
// line that passes the file over says so, and it is the only one.
class PluginLoaderQuiet {
 public:
  PluginLoaderQuiet() : previous_(qInstallMessageHandler(Filter)) { Previous() = previous_; }
  ~PluginLoaderQuiet() { qInstallMessageHandler(previous_); }
  PluginLoaderQuiet(const PluginLoaderQuiet&) = delete;
  PluginLoaderQuiet& operator=(const PluginLoaderQuiet&) = delete;

 private:
  static QtMessageHandler& Previous() {
    static QtMessageHandler previous = nullptr;
    return previous;
  }
  static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && std::string_view(context.category) == "qt.core.plugin.loader") return;
    if (QtMessageHandler previous = Previous()) previous(type, context, text);
  }
  QtMessageHandler previous_;
};

// What a file offers, or why it offers nothing.
std::vector<OfferedClass> ReadOffer(const QFileInfo& file, std::string& problem) {
  const PluginLoaderQuiet quiet;
  const QPluginLoader loader(file.absoluteFilePath());
  const QJsonObject metaData = loader.metaData();
  if (metaData.isEmpty()) {
    problem = "no plug-in metadata can be read: " + loader.errorString().toStdString();
    return {};
  }
  return OfferedClasses(metaData, NativeOf(file.absoluteFilePath()), problem);
}

}  // namespace

std::string ProgIdKey(std::string_view progId) {
  std::string key = UpperAnsi(progId);
  const size_t dot = key.rfind('.');
  if (dot != std::string::npos && dot + 1 < key.size() &&
      key.find_first_not_of("0123456789", dot + 1) == std::string::npos) {
    key.resize(dot);
  }
  return key;
}

std::vector<OfferedClass> OfferedClasses(const QJsonObject& metaData, const std::string& library,
                                         std::string& problem) {
  if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(QzObjectFactory_iid)) {
    problem = "it is no object plug-in (interface " QzObjectFactory_iid " expected)";
    return {};
  }
  const QJsonObject own = metaData.value(QLatin1String("MetaData")).toObject();
  const QJsonArray progIds = own.value(QLatin1String("ProgIds")).toArray();
  const QJsonValue controls = own.value(QLatin1String("PlugInControls"));
  if (!controls.isUndefined() && !controls.isObject()) {
    problem = "its metadata's PlugInControls is no object";
    return {};
  }
  std::vector<OfferedClass> offered;
  offered.reserve(static_cast<size_t>(progIds.size()));
  for (const QJsonValue& entry : progIds) {
    const QString progId = entry.toString();
    if (!entry.isString() || progId.isEmpty()) {
      problem = "its metadata names a ProgId that is no text";
      return {};
    }
    OfferedClass& added = offered.emplace_back();
    added.progId = QStringToAnsi(progId);
    added.library = library;
    const QJsonValue declaration = controls.toObject().value(progId);
    if (declaration.isUndefined()) continue;
    added.control = ControlOfferOf(declaration);
    if (!added.control) {
      problem = "its metadata declares the plug-in control " + added.progId +
                " without a command number (CmdNumber) or with a category (VarCategory) that is "
                "no text";
      return {};
    }
  }
  if (offered.empty()) problem = "its metadata names no ProgIds";
  return offered;
}

namespace {

// Adds the classes of a folder's plug-in files to the catalog; a file whose
// name an earlier folder had is passed over (taken holds the names seen).
void AddPluginFolder(const std::string& folder, PluginCatalog& catalog,
                     std::unordered_set<std::string>& taken) {
  const QString path = QFile::decodeName(QByteArray::fromStdString(folder));
  const QFileInfo folderInfo(path);
  if (!folderInfo.isDir()) return;
  const QDir dir(path);
  // Each file is checked with its folder; one refused is named on stderr.
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::System, QDir::Name)) {
    if (!QLibrary::isLibrary(file.fileName())) continue;
    if (!taken.insert(file.fileName().toStdString()).second) continue;
    const std::string native = NativeOf(file.absoluteFilePath());
    if (const std::string refusal = CodeFileRefusal(native); !refusal.empty()) {
      ReportRefusedCode(native, refusal);
      continue;
    }
    std::string problem;
    std::vector<OfferedClass> offered = ReadOffer(file, problem);
    if (offered.empty()) {
      std::fprintf(stderr, "quazor: the object plug-in %s is passed over: %s\n",
                   qUtf8Printable(file.absoluteFilePath()), problem.c_str());
      continue;
    }
    for (OfferedClass& offer : offered) {
      const bool control = offer.control.has_value();
      if (catalog.classes.try_emplace(ProgIdKey(offer.progId), std::move(offer)).second) {
        catalog.anyControl = catalog.anyControl || control;
      }
    }
  }
}

}  // namespace

PluginCatalog ReadPluginCatalog(const std::string& folder) {
  PluginCatalog catalog;
  std::unordered_set<std::string> taken;
  AddPluginFolder(folder, catalog, taken);
  return catalog;
}

const PluginCatalog& ProgramPluginCatalog() {
  std::optional<PluginCatalog>& catalog = CurrentState<ProgramCatalogState>().catalog;
  if (!catalog) {
    catalog.emplace();
    std::unordered_set<std::string> taken;
    const std::string programFolder = ProgramFolder();
    if (!programFolder.empty()) AddPluginFolder(programFolder + "plugins", *catalog, taken);
    for (const std::string& folder : LocalCodeFolders()) {
      AddPluginFolder(folder + "plugins", *catalog, taken);
    }
  }
  return *catalog;
}

}  // namespace qz
