#pragma once
// The print-format register "Riportok" (`Tbizonylatfrm`): the formats by document
// type, the entry to their header dialog and report editor, copying and deleting them
// or one language version, and the import and export windows that move a format
// between installations as a file of the server's file store.

#include "controls/zform.h"

#include <QVariantMap>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class Tbizonylatfrm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbizonylatfrm(QWidget *owner = nullptr);
    ~Tbizonylatfrm() override;

    QTableWidget *grid = nullptr;
    QPushButton *b_copy = nullptr, *b_edit = nullptr, *b_delete = nullptr, *b_export = nullptr,
                *b_import = nullptr, *b_close = nullptr;
    QCheckBox *cb_deleted = nullptr;

    int currentFormId = 0;
    bool support = false;
    QChar mode;
    int chosenLanguage = 0;
    int formLangId = 0;
    QString titleText;

    void Refresh();
    void b_editClick();
    void b_deleteClick();
    void b_copyClick();
    void b_exportClick();
    void b_importClick();
    // The row of the current format (empty when none).
    QVariantMap CurrentRow() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void rowChanged();
    QList<QVariantMap> m_rows;
    bool m_refreshing = false;
};

class Timport_print_format_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Timport_print_format_frm(QWidget *owner = nullptr);
    QLineEdit *e_inputfile = nullptr;
    QLineEdit *e_format_head = nullptr;
    QPushButton *b_browse = nullptr, *b_import = nullptr, *b_exit = nullptr;
    int importedFormId = 0;
    void b_importClick();
    // Files larger than this are refused before they are sent.
    static constexpr qint64 MaxImportFileSize = 16 * 1024 * 1024;
};

class Texport_print_format_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Texport_print_format_frm(QWidget *owner = nullptr);
    QLineEdit *e_outputdir = nullptr;
    QLineEdit *e_format_type = nullptr;
    QPushButton *b_export = nullptr, *b_cancel = nullptr;
    void b_exportClick();
};

void ShowPrintFormatRegister(QWidget *owner);
int ImportPrintFormat();
void ExportPrintFormat(const QString &formatName);
