#pragma once
// The root of the program's plain (non-QObject) classes that take part in signals
// and logging. C++ has no class names at run time that match ours, so every class
// that the log may name reports its own name.

class TObject
{
public:
    TObject() = default;
    TObject(const TObject &) = default;
    TObject &operator=(const TObject &) = default;
    virtual ~TObject() = default;

    virtual const char *ClassName() const { return "TObject"; }
};
