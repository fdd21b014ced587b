#pragma once
// The dealer's pseudo part codes of the manufacturer's warranty system: a part number,
// a name and a unit per make that warranty items can carry instead of a part of the
// parts master. The list maintains them (new, modify, delete, rows pasted from a
// spreadsheet and saved at once) and serves as a chooser.

#include "controls/zform.h"

#include <QVariantMap>

#include <memory>

class QLineEdit;
class QComboBox;
class TDataSource;
class TZButton;
class TZMemTable;
class TZcxGridDBTableView;

class Tford_ows_pseudocode_frm : public TZForm
{
    Q_OBJECT
public:
    Tford_ows_pseudocode_frm(const QString &partNumberFilter, bool browse, QWidget *owner = nullptr);
    ~Tford_ows_pseudocode_frm() override;

    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_save = nullptr, *b_ok = nullptr,
             *b_close = nullptr;

    TZMemTable *Rows() const { return m_rows.get(); }
    // The make of the list and of every write: 0 for Ford, else the session's make.
    int MakeId() const { return m_make; }

    void Reload();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_saveClick();
    // Rows of tab-separated part number, name and unit text, as a spreadsheet copies them.
    void PasteRows(const QString &text);
    void UpdateButtons();
    int CurrentId() const;
    // The chosen row's values (ID, PART_NUMBER, ART_NAME, UNIT_NAME, UNIT_ID) after OK.
    QVariantMap Chosen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_source;
    QString m_filter;
    int m_make = 0;
};

// The edit dialog of one code: mode 0 new, 1 modify, 2 view.
class Tford_ows_pseudocode_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tford_ows_pseudocode_insupd_frm(int mode, int make, QWidget *owner = nullptr);

    QLineEdit *e_part_number = nullptr, *e_art_name = nullptr;
    QComboBox *dbc_unit = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;
    int Id = 0;

    void b_okClick();

private:
    int m_make = 0;
};

// A chosen saved code fills the outputs; the list filtered to part numbers beginning
// with the given one. Browse: no choosing.
bool ChooseOwsPseudoCode(QString &partNumber, QString &name, QString &unitName, int &id, int &unitId, bool browse,
                         QWidget *owner = nullptr);
