#pragma once
// The translators' tool for the names of master-data records ("PARAMS_NAME translation,
// for translator use only"): the translatable tables, the records of one table with
// their name in every language side by side, and the names of one record typed in all
// languages and saved. It works on one back end ("default" or "accounting"), can keep
// only the untranslated records and compute the translation rate.

#include "controls/zform.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZMemTable;

class Tparamsname_lect_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tparamsname_lect_frm(const QString &backendName, QWidget *owner = nullptr);
    ~Tparamsname_lect_frm() override;

    QLineEdit *e_total = nullptr;
    QLineEdit *e_translated = nullptr;
    QLineEdit *e_rate = nullptr;
    QCheckBox *chk_translated = nullptr; // "Not translated only"
    QCheckBox *chk_total = nullptr;      // "check trans. rate"
    TZcxGrid *grid_tables = nullptr;
    TZcxGridDBTableView *tv_tables = nullptr;
    QStackedWidget *pages = nullptr;
    TZcxGrid *grid_records = nullptr;
    TZcxGridDBTableView *tv_records = nullptr;
    TZButton *e_edit = nullptr;
    TZButton *b_grid_cancel = nullptr;
    QLineEdit *e_lock_id = nullptr;
    QList<QLineEdit *> edits; // "Edit_n", one per language
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    QCheckBox *chk_next = nullptr;

    const QString &BackendName() const { return m_backend; }
    // The language whose names are the reference (shown, sent, never edited).
    int ReferenceIndex() const { return m_reference; }
    QString CurrentTable() const;

    void LoadTables();
    void OpenRecords();
    void e_editClick();
    void b_okClick();
    void b_cancelClick();
    void chk_translatedClick();

private:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool lockCurrent(bool afterOk);
    void unlockCurrent();
    QString languageColumns(const QString &id, const QString &guid) const;
    void fitLanguageColumns();
    // The record list's SQL for a table row (empty for a table that cannot be read).
    QString recordSql(const QVariantMap &table, bool untranslatedOnly, bool translatedOnly) const;
    int countRecords(const QVariantMap &table, bool untranslatedOnly, bool translatedOnly);
    QVariantMap tableRow(int position) const;
    int currentRecordPosition() const;

    QString m_backend;
    QStringList m_languages;
    int m_reference = 0;
    int m_active = 0;
    std::unique_ptr<TZMemTable> m_tables;
    std::unique_ptr<TDataSource> m_tablesSource;
    std::unique_ptr<TZMemTable> m_records;
    std::unique_ptr<TDataSource> m_recordsSource;
    QString m_lockedTable;
    QString m_lockedId;
    bool m_editing = false;
    bool m_loading = false;
};

// The menu entries: "default" for the dealer database, "accounting" for accounting.
void ShowParamsNameTranslator(const QString &backendName);
