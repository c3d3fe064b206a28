#pragma once
// clQZObject: one instance of a script object type. A type is a block of lines
// between the labels "Objekt(<name>)_Start" (for a derived type
// "Objekt(<name>)_Start(Abgeleitet von:<base>)") and "Objekt(<name>)_Ende"; an
// instance holds a copy of the block in its own script context, with its own
// labels and variables. Its labels, named after the type:
//   "<name>_Start"                      once, when the instance is set up
//   "<name>_Stopp"                      when the instance is released
//   "<name>_<property>_Lesen"           reading the property
//   "<name>_<property>_Schreiben"       writing the property
//   "<name>_FesteEigenschaften_Lesen"   once after the start: "name=value" lines
// each also as a function label ("<label>(a;b)") that receives the property's
// argument. A read gives the label's return value, else its "<property>_Wert"
// variable; a property without a label of its own is handed to the base type,
// which is found in the context that declared the derived type, else in the
// macro context.
//
// Labels run as event routines in the own context, with the calling context as
// its parent. gThisObject, the event suppression, the current property and the
// parent links are put back on every way out of a label. Object labels nest at
// most kMaxObjectLabelDepth deep: a property that reads itself without end is a
// script error, not a stack overflow.
//
// Releasing an instance (Dispose) runs its stop label; it is always called
// explicitly, never from a destructor.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/text/text.h"

namespace qz {

class clScriptContext;

inline constexpr int kMaxObjectLabelDepth = 32;

class clQZObject : public std::enable_shared_from_this<clQZObject> {
 public:
  clQZObject();
  clQZObject(const clQZObject&) = delete;
  clQZObject& operator=(const clQZObject&) = delete;

  std::shared_ptr<clScriptContext> cSContext;  // the own context: copied lines, labels, variables
  std::string Description;                     // not used by the run time
  std::string DerivedFrom;                     // the base type's name; "" without base
  // The context whose lines declared the type: a base type is looked up there
  // (then in the macro context), as the own context holds only the type's block.
  std::weak_ptr<clScriptContext> DeclaringContext;

  // Sets the instance up from the block whose start label is line SIndex of
  // cTheContext: copies the block's lines into the own context (marked), runs the
  // start label and reads the fixed properties. The type name; "" when the block
  // has no end label or the fixed properties name one property twice.
  std::string Initialize(clScriptContext& cTheContext, int32_t SIndex,
                         const std::string& InstanceID);
  // Runs the stop label, then releases the instances made in the own context.
  void Dispose();

  const std::string& ObjName() const { return objName_; }
  const std::string& ID() const { return id_; }
  void ID(std::string NewID) { id_ = std::move(NewID); }

  // "BasisObjekt.<property>" goes to the base type only.
  std::string ReadProp(std::string PropName);
  // True when the write label ran or the base type took the value.
  bool WriteProp(std::string PropName, const std::string& Value);

 private:
  // The label line that ran (also one refused for nesting too deeply), 0 when
  // the type has no such label.
  int32_t RunObjectLabel(const std::string& property, const std::string& event,
                         const std::string& arguments);
  bool ReadFixedProperties();
  // Answers "_ID", "_NAME", "_BASIS" and "_SERIALISIERT"; false for any other.
  bool ReadOwnProperty(const std::string& name, std::string& value) const;
  bool WriteOwnProperty(const std::string& name, const std::string& value);
  // The context that declared the type; the own context when that is gone.
  std::shared_ptr<clScriptContext> BaseLookupContext() const;
  std::string ReadFromBase(const std::string& property, const std::string& argument);
  bool WriteToBase(const std::string& property, const std::string& argument,
                   const std::string& value);

  std::string id_;
  std::string objName_;
  std::unordered_map<std::string, std::string, NoCaseHash, NoCaseEqual> fixed_;
};

}  // namespace qz
