#pragma once
// The plug-in's about window: its versions and whether it runs inside the client.

#include "controls/zform.h"

class QLabel;

namespace nuxo {

class TZAAboutFrm : public TZForm
{
    Q_OBJECT
public:
    static constexpr const char *kAppVersion = "2.38.0";
    static constexpr const char *kAdeVersion = "1.34.0.0";
    // The one workbook-macro version the workbook source accepts.
    static constexpr double kVBModuleVersion = 1.87;

    explicit TZAAboutFrm(QWidget *owner = nullptr);
};

} // namespace nuxo
