-- The change log of the accounting titles: the title as it stands after each modification
-- ('U') and each deletion or restoring (its status), when and by which accounting user.
CREATE TABLE k_jogcim_log (
    id                    INTEGER PRIMARY KEY,
    k_jogc_id             VARCHAR2(20) NOT NULL,
    megnev                VARCHAR2(60),
    fkvszam               VARCHAR2(30),
    tipus                 VARCHAR2(1),
    technikai             VARCHAR2(1),
    status                VARCHAR2(1),
    muvelet               VARCHAR2(1) NOT NULL,
    datetime              DATE NOT NULL,
    k_ugyi_id             INTEGER,
    tax_type_id           INTEGER,
    no_konyv              VARCHAR2(1),
    elabe_jogc_id         VARCHAR2(20),
    termek_ert            VARCHAR2(1),
    zentho_code_flag      VARCHAR2(1),
    costcover_ktg_id      VARCHAR2(12),
    utolagos_elszam       VARCHAR2(1),
    szlat_valaszthat      VARCHAR2(1),
    hatosagi_dij          VARCHAR2(1),
    not_costcover_to_book VARCHAR2(1),
    system_code           VARCHAR2(1)
);
CREATE INDEX k_jogcim_log_id ON k_jogcim_log (k_jogc_id, datetime);

-- A title's modification ('U') as its log entry records it, in the log's column order, with the
-- accounting user who changes it: every writer of the log inserts this row.
CREATE VIEW k_jogcim_log_row AS
SELECT NULL id, j.k_jogc_id, j.k_jogc_megnevezes megnev,
       CASE WHEN j.k_jogc_fkvszam_k IS NULL THEN j.k_jogc_fkvszam
            ELSE 'T-' || j.k_jogc_fkvszam || ' - K-' || j.k_jogc_fkvszam_k END fkvszam,
       j.k_jogc_tipus tipus, j.k_jogc_technikai technikai, j.status, 'U' muvelet, SYSDATE() datetime,
       GET_UGYI_ID() k_ugyi_id, j.tax_type_id, j.no_konyv, j.elabe_jogc_id, j.termek_ert, NULL zentho_code_flag,
       j.costcover_ktg_id, j.utolagos_elszam, j.szlat_valaszthat, j.hatosagi_dij, j.not_costcover_to_book,
       j.system_code
FROM k_jogcimek j;

-- Deleting and restoring change the status alone; each change is an entry.
CREATE TRIGGER k_jogcimek_status_log AFTER UPDATE OF status ON k_jogcimek WHEN old.status IS NOT new.status
BEGIN
    INSERT INTO k_jogcim_log SELECT * FROM k_jogcim_log_row WHERE k_jogc_id = new.k_jogc_id;
END;
