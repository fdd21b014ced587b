#pragma once
// Copies the translated names of the master data from one language to another with
// one server procedure ("PARAMS_NAME_RENDER"), optionally in both directions. The
// translation menu opens it for the dealer database, the accounting menu for the
// accounting database.

#include "controls/zform.h"

#include <QString>

class QCheckBox;
class TZButton;
class TZDBLookupComboBox;

class Tcopy_paramsname_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcopy_paramsname_frm(const QString &backendName, QWidget *owner = nullptr);
    ~Tcopy_paramsname_frm() override;

    TZDBLookupComboBox *dbc_source = nullptr;
    TZDBLookupComboBox *dbc_target = nullptr;
    QCheckBox *chk_copy = nullptr;
    TZButton *BitBtn13 = nullptr; // Ok
    TZButton *BitBtn14 = nullptr; // Cancel

    const QString &BackendName() const { return m_backendName; }
    void BitBtn13Click();

private:
    QString m_backendName;
};

// The menu entries: "default" for the dealer database, "accounting" for accounting.
void CopyMasterDataNames(const QString &backendName);
