#pragma once
// The Iveco labour-time catalogue import ("Iveco munkaszam import"): the seven dBase
// files of a folder go record by record to the server, which rebuilds the labour times,
// the models, the VINs and the labour-code tree, and then the links of labour codes to
// car types. The run asks first, since it empties those tables; a statement that fails
// stops it, a record the server refuses is listed and the run goes on.

#include "controls/zform.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class TZButton;

class Tiveco_labour_imort_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Tiveco_labour_imort_Form(QWidget *owner = nullptr);
    ~Tiveco_labour_imort_Form() override;

    QLineEdit *edit7 = nullptr, *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QProgressBar *pb = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TZButton *Button1 = nullptr, *Button2 = nullptr;

    void Button1Click();
    // The whole run; false when it stopped before its end.
    bool Run();

private:
    bool importFile(const QString &file);
    bool plainStatement(const QString &sql, bool wrapped, const QList<QPair<QString, QVariant>> &params = {});

    QHash<QString, QString> m_fields;
    int m_handled = 0, m_written = 0;
    bool m_started = false, m_stop = false;
};

void ShowIvecoLabourImport(QWidget *owner = nullptr);
