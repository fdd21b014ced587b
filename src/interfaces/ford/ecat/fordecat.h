#pragma once
// The parts catalogue's exchange with the dealer system: the configuration window that
// tests the server's catalogue interface and saves the catalogue program's configuration
// file.

#include "controls/zform.h"

class QPlainTextEdit;
class TZButton;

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
void ShowEcatConfig();
void RegisterEcat();
} // namespace qiro::ford
