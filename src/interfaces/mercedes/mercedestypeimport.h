#pragma once
// The Mercedes-Benz (and Smart) type range from the manufacturer's database file: the five
// tables are checked first, then colours and upholsteries, series equipment and extras,
// models, model prices and equipment prices are written row by row (active rows only),
// and the server builds the model year's option lists. Refused rows are logged; "Stop"
// ends the run after the current row.

#include "controls/zform.h"
#include "parts/core/pelloraarticles.h"

#include <QFile>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class TZButton;
class TZEdit;
class TZFilenameEdit;

class Tmercedes_type_import_frm : public TZForm
{
    Q_OBJECT
public:
    Tmercedes_type_import_frm(QWidget *owner, bool smart);

    TZFilenameEdit *Edit7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    TZEdit *Edit2 = nullptr, *Edit3 = nullptr;
    QProgressBar *pb = nullptr;
    TZButton *button1 = nullptr, *Button2 = nullptr;
    // The six stages: the five tables and the building of the option lists.
    QList<QLabel *> stageLabels;

    void convert();
    // How the database file is opened (libmdb; a test gives its own tables).
    static qiro::parts::TArticleSourceOpener &SourceOpener();
    // Where the run's log of refused rows is written.
    static QString LogFileName();

private:
    void button1Click();
    bool importTable(qiro::parts::IArticleTableSource &source, int table);
    void buildOptions();
    void markStage(int stage, bool running);

    bool m_stop = false;
    int m_processed = 0;
    QString m_modelYear;
    QFile m_log;
};

namespace qiro::mercedes {
void RegisterMercedesTypeImport();
}
