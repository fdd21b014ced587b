#pragma once
// Run-time classes of the data-object framework. Logical tables name the class of their
// objects, references the class they may link to, phrasers the class they describe; a data
// space makes objects of a class it is handed. C++ has no class objects of its own, so
// every framework class carries one TADClass: its name, its parent and how to make one.

#include <QString>

#include <cstddef>

namespace ade {

class TADRoot;
class TActiveDataSpace;
class TCustomDataObject;

struct TADClass
{
    const char *name;
    const TADClass *parent;
    // Makes an instance and runs the class's construction for the data space (the
    // data-object constructor for field values, _Create for objects); null for classes
    // that are not data objects.
    TCustomDataObject *(*make)(TActiveDataSpace *space);
    // The size of an instance, as the call trace reports it.
    std::size_t size = 0;

    QString Name() const { return QString::fromLatin1(name); }
    // This class or a descendant of `other`.
    bool InheritsFrom(const TADClass *other) const
    {
        for (const TADClass *c = this; c; c = c->parent)
            if (c == other)
                return true;
        return false;
    }
};

// The root of the framework's classes: everything that phrasers describe, that messages
// are sent by or that the message log names.
class TADRoot
{
public:
    virtual ~TADRoot() = default;
    static const TADClass &StaticClass();
    virtual const TADClass &ClassType() const { return StaticClass(); }
    QString ClassName() const { return ClassType().Name(); }
    bool InheritsFrom(const TADClass &c) const { return ClassType().InheritsFrom(&c); }
};

} // namespace ade

// Declares the class object of a framework class; ADE_DEFINE_CLASS gives it its body.
#define ADE_CLASS(Name)                                                                                     \
public:                                                                                                     \
    static const ::ade::TADClass &StaticClass();                                                            \
    const ::ade::TADClass &ClassType() const override { return StaticClass(); }

#define ADE_DEFINE_CLASS(Name, Parent, Make)                                                                \
    const ::ade::TADClass &Name::StaticClass()                                                              \
    {                                                                                                       \
        static const ::ade::TADClass cls{#Name, &Parent::StaticClass(), Make, sizeof(Name)};                \
        return cls;                                                                                         \
    }
