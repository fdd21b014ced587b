#pragma once
// The parts catalogue's exchange with the dealer system: the shopping list read into a
// repair order, and the configuration window that tests the server's catalogue interface
// and saves the catalogue program's configuration file.

#include "controls/zform.h"

class QPlainTextEdit;
class TZButton;
class TZFilenameEdit;

// Reads a shopping list for the repair order's vehicle, the names reconciled with the
// dealer's parts and labour names (the user chooses which one stays).
class Tford_ecat_import_frm : public TZForm
{
    Q_OBJECT
public:
    Tford_ecat_import_frm(QWidget *owner, const QString &vin);

    TZFilenameEdit *feFile = nullptr;
    TZButton *bOk = nullptr, *bCancel = nullptr;
    QStringList Types, Codes, Descriptions, Quantities;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OkClick();
    // False when the list is refused.
    bool ReadList(const QString &path);
    QString ReconciledPart(const QString &code, const QString &description);
    QString ReconciledLabour(const QString &code, const QString &description);

    QString m_vin;
    bool m_chooserShown = false;
};

class Tford_ecat_config_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tford_ecat_config_frm(QWidget *owner);

    QPlainTextEdit *memDoc = nullptr;
    TZButton *bSave = nullptr, *bClose = nullptr;

    // Writes the server's configuration into the file; false (after its message) on failure
    // or when the server gave nothing.
    bool SaveConfigTo(const QString &path);

private:
    void SaveClick();
};

namespace qiro::ford {
// The lists are cleared first; true when the import finished with OK.
bool ShowEcatShoppingListImport(QWidget *owner, const QString &vin, QStringList &types, QStringList &codes,
                                QStringList &descriptions, QStringList &quantities);
void ShowEcatConfig();
void RegisterEcat();
} // namespace qiro::ford
