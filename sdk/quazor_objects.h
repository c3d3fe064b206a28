#pragma once
// The interface of Quazor's object plug-ins. A plug-in is a Qt plug-in (a shared
// library built with Q_PLUGIN_METADATA) placed in the folder "plugins" beside the
// quazor program. At start the run time reads, without loading the library, the
// ProgIDs it makes ("Firma.Objekt", optionally with a version number:
// "Firma.Objekt.1") from the JSON file its Q_PLUGIN_METADATA names
// (Q_PLUGIN_METADATA(IID QzObjectFactory_iid FILE "objekte.json")):
//   {"ProgIds": ["Firma.Objekt.1", "QzPI62.QzPICtrl"],
//    "PlugInControls": {"QzPI62.QzPICtrl": {"CmdNumber": 62, "VarCategory": "TEXTWERK"}}}
// and loads the library when a script first asks for one of them. "ProgIds"
// lists what progIds() answers; "PlugInControls" declares each plug-in control
// (below) with the CmdNumber and VarCategory its plug-in object answers. A
// library whose metadata names no ProgIDs is passed over with a line on stderr.
// A file is loaded only when it is a regular file (no symbolic link) owned by
// the user or root that neither group nor others may write, in a folder likewise
// owned that others may not write; any other is passed over with a line on
// stderr.
//
// Building one: a class deriving from QObject and QzObjectFactory with
//   Q_OBJECT
//   Q_PLUGIN_METADATA(IID QzObjectFactory_iid FILE "objekte.json")
//   Q_INTERFACES(QzObjectFactory)
// in a CMake MODULE library with AUTOMOC ON, linked to the same Qt 6 as the
// program (Qt6::Widgets) and with this folder (sdk/) on its include path. Copy
// examples/plugins/ (an object plug-in: CMakeLists.txt, example_objects.cpp and
// example_objects.json) or examples/plugin-qt/ (a plug-in control) as a start.
//
// An object is a QObject: its Q_PROPERTYs are read and assigned by name, its
// Q_INVOKABLE methods and public slots are called by name with up to three text
// arguments (converted to the parameter types int, double, bool, QString, ...
// under the C locale), a property or method returning a QObject* gives a child
// object that a member path walks on. A QWidget is a control that a script places
// on a window; each signal of its own class arrives at the script as an event of
// that name with the signal's parameter names and values. Members inherited from
// QObject and QWidget are not offered. Names match without regard to case.
//
// A control with a method Dispose() has it called once when the control is taken
// off its window, when its window closes and when the program ends, however it
// ends (before any plug-in library is released); a plug-in control's also when
// the script re-initialises the plug-ins. A Dispose() that throws or crashes
// ends there: the run time names the failure in one line on stderr and goes on.
//
// Plug-in controls. A factory that makes "QzPI<n>.QzPICtrl" (57 <= n <= 90, not
// 61) gives the plug-in of command number n: script lines of that command and
// the system variables of its category reach it. Its metadata declares it under
// "PlugInControls" (above). The run time hosts the control, never shown, when a
// script first uses the plug-in (its command, its variables, its description),
// and reads its properties
//   QObject* PlugInClass     the plug-in object (required)
//   QImage   DesignerImage   a picture for a designer (QPixmap and QIcon do too)
// The plug-in object offers, as Q_PROPERTYs and Q_INVOKABLE methods:
//   int CmdNumber                    the command number it serves
//   float Version
//   bool Init()                      before each run
//   bool DoStop()                    at the end
//   bool Execute(QString line)       a script line: command TAB flags TAB para
//                                    TAB options (each a name letter and value)
//   QVariantMap ComParas()           Keyword (its name), DefPara, ParaDef, OptDef,
//                                    Comment, Result (bool)
//   QVariantMap GetHelp()            HelpFN, HelpID
//   QObject* SetCurrentForm(QObject* window)
//                                    the current script window (nullptr when
//                                    stopping); the answer is the window to make
//                                    current: anything but a script window
//                                    changes nothing
//   QString DoSubst(QString reference, QString args, bool noUi)
//                                    reads [Qz.CATEGORY.NAME args] and
//                                    [Qz.CATEGORY.NAME(args)] alike: reference is
//                                    "CATEGORY.NAME" upper-cased, args the
//                                    argument text (as written in the blank form,
//                                    upper-cased in the parenthesis form); "" when
//                                    unknown; noUi: no side effects wanted. Only
//                                    references of its own category arrive. The
//                                    value is scanned for [..] references again
//                                    unless the script writes "$" before the "]"
//   bool SetSpecialVar(QString name, QVariant value)
//                                    an assignment to CATEGORY.NAME of its own
//                                    category; true: taken
//   QString VarCategory()            its category of system variables
// and asks the host for services through its signal
//   void hostRequest(const QString& name, QVariantList* params);
// which the host answers before the signal returns, writing the results into
// the list (names without regard to case; "UserEvent" carries the request name
// in params[0] and gets its results one place later). Parameters, from 0:
//   GetNextOption        line, ->name, ->value, index (in/out), ->found
//   GetSingleOption      line, option, ->position (0: missing), ->value
//   SingleOptionPresent  line, option, ->present
//   SplitVarName         line, ->the variable the line assigns (option "=")
//   SplitLine1           text (->before), ->after, separator, keep blanks
//   SplitLineO           line (->main parameter, expanded), ->the line
//   CallErrorIR          text, title, only with a pending error, act on the
//                        answer, ->answer
//   RaiseError           (unused), text, title
//   Interrupt            label, mode, ->whether it ran
//   SucheLabel           label, ->its line (negative when missing)
//   GetColor             colour, ->the colour value (red + 256 green + 65536
//                        blue) of a colour as scripts write it: "$255",
//                        "$RGB(255;0;0)", "$&HFF0000" (blue), "W5", "12" (a
//                        palette index 0-15); "$FF0000" and anything else
//                        that is no number give 0
//   GetPicture           picture name, ->QImage (untouched when it does not load)
//   GetPictureHDC        the same as GetPicture (Linux has no device context)
//   GetPrinter           ->QPrinter* of the program (nullptr without a printer)
//   Rechne               expression, ->double
//   FindFile             file name, ->the path found
//   DoSubst              text, ->the text with [..] expanded
//   ActivateWindow       script window name
//   SetToContainer       window ID of a widget (QWidget::winId()), container:
//                        "" nothing, "window.element" that element, else the
//                        current script window
//   GetLastEvent         ->the last ActiveX event: QVariantMap Name, Parameters
//                        (a list of QVariantMap Name, Value); invalid when none
//   SetVar               variable name, value
// Texts are read in the script's option values expanded while a run is active.
// A request that fails (too few parameters, a value of the wrong type) shows
// the script error "PlugIn-Ereignis <name>" and leaves the list as it was.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

class QzObjectFactory {
 public:
  virtual ~QzObjectFactory() = default;
  // The ProgIDs this factory makes.
  virtual QStringList progIds() const = 0;
  // A new object of the ProgID (one of progIds(), in any case); a control gets
  // its window area as parent, a non-visual object nullptr. nullptr when it
  // cannot be made.
  virtual QObject* create(const QString& progId, QWidget* parent) = 0;
};

#define QzObjectFactory_iid "org.quazor.ObjectFactory/1"
Q_DECLARE_INTERFACE(QzObjectFactory, QzObjectFactory_iid)
