#pragma once
// The AIM files of a report for the outside consolidation system: the target dialog
// ("Könyvelési adatok importja.") that confirms the file and checks the own site's AIM
// code, and the names and values files (code page 1250, CR LF).

#include "controls/zform.h"

class QComboBox;
class QLineEdit;
class TZButton;

class Tfrmaim_import : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmaim_import(QWidget *parent = nullptr);
    QLineEdit *edFile = nullptr;
    QComboBox *cmbTelep = nullptr;
    TZButton *btnTallo = nullptr, *btnRendben = nullptr, *btnMegsem = nullptr;
    void btnRendbenClick();
    QString AimCode() const { return m_aimCode; }

private:
    QString m_aimCode;
};

QString GetAimFileDir();
QString GetAimNamesFileName();
QString GetAimValuesFileName();
// True on OK with the path and the own site's AIM code.
bool ChooseAimTarget(QString &path, QString &aimCode);
void WriteAimNamesFile(const QString &reportId);
void WriteAimValuesFile(const QString &reportId, const QString &screenId);
