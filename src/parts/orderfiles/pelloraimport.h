#pragma once
// The importer's article list from its database file: every row of the table "Ford"
// sent to the article procedure, the values by the installation type (4 with the euro as
// currency, 5 without). Stop ends the walk after the current row; while it runs, the
// close box only asks it to stop.

#include "controls/zform.h"
#include "parts/core/pelloraarticles.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TZFilenameEdit;

class Tpellora_srs_artimport_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tpellora_srs_artimport_frm(QWidget *owner = nullptr);

    TZFilenameEdit *ef_filename = nullptr;
    QLabel *lbl_data = nullptr;
    QProgressBar *pgbar = nullptr;
    QPushButton *b_start = nullptr, *b_stop = nullptr, *b_exit = nullptr;

    void b_startClick();
    void b_stopClick();
    void buttonset(bool running);
    int sent() const { return m_sent; }

    // How the database file is opened (libmdb; a test gives its own rows).
    static qiro::parts::TArticleSourceOpener &SourceOpener();

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Conversion(qiro::parts::IArticleTableSource &source, int systemType, int currencyId);

    bool m_stop = false, m_running = false;
    int m_sent = 0;
};

void RegisterPelloraArticleImport();
