#pragma once
// The interface of Quazor's object plug-ins. A plug-in is a Qt plug-in (a shared
// library built with Q_PLUGIN_METADATA) placed in the folder "plugins" beside the
// quazor program; the run time loads every plug-in of that folder at start and
// asks each for the ProgIDs it makes ("Firma.Objekt", optionally with a version
// number: "Firma.Objekt.1").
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
// A control with a method Dispose() has it called when the control is taken off
// its window.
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
