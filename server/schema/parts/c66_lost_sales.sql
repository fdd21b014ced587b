-- Lost sales of the parts counter by site: what was asked for and not sold, by whom, of
-- which kind, and the import file a row came from. The analysis groups them by article,
-- day, kind and user; a row of a provisional kind (3, 7) can be reclassified as an
-- ordinary one.
CREATE TABLE sprint_log (
    id        INTEGER PRIMARY KEY,
    file_name VARCHAR2(200),
    cre_date  DATE
);

CREATE TABLE lost_sales (
    id                INTEGER PRIMARY KEY,
    art_id            INTEGER,
    site_id           INTEGER,
    lost_date         DATE,
    quantyty          NUMBER(14,4),
    usr_id            INTEGER,
    lost_sale_type_id INTEGER,
    sprint_log_id     INTEGER
);
CREATE INDEX lost_sales_site_date ON lost_sales (site_id, lost_date);

-- The kinds beyond the first three, and the names the analysis shows for each.
INSERT OR IGNORE INTO code_list VALUES ('lost_sale_type', 4, 'NR', 'Nem rendelhető', NULL);
INSERT OR IGNORE INTO code_list VALUES ('lost_sale_type', 5, 'HI', 'Hosszú szállítási idő', NULL);
INSERT OR IGNORE INTO code_list VALUES ('lost_sale_type', 6, 'EG', 'Egyéb ok', NULL);
INSERT OR IGNORE INTO code_list VALUES ('lost_sale_type', 7, 'IM', 'Importált kérés', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('LOST_SALE_TYPE', 1, 1, 'Nincs készleten'),
    ('LOST_SALE_TYPE', 1, 2, 'Drága'),
    ('LOST_SALE_TYPE', 1, 3, 'Máshol vette meg'),
    ('LOST_SALE_TYPE', 1, 4, 'Nem rendelhető'),
    ('LOST_SALE_TYPE', 1, 5, 'Hosszú szállítási idő'),
    ('LOST_SALE_TYPE', 1, 6, 'Egyéb ok'),
    ('LOST_SALE_TYPE', 1, 7, 'Importált kérés');

-- Demo: requests of the last weeks at the own site, one of them from an imported file.
INSERT INTO sprint_log (id, file_name, cre_date)
    VALUES (11601, 'keresek_heti_11601.csv', datetime('now', '-6 days'));
INSERT INTO lost_sales (id, art_id, site_id, lost_date, quantyty, usr_id, lost_sale_type_id, sprint_log_id)
    VALUES (11601, 8301, 1, datetime('now', '-12 days', 'start of day', '+9 hours'), 2, 1, 1, NULL),
           (11602, 8301, 1, datetime('now', '-5 days', 'start of day', '+14 hours'), 1, 1, 2, NULL),
           (11603, 8303, 1, datetime('now', '-4 days', 'start of day', '+10 hours'), 4, 1, 3, NULL),
           (11604, 8302, 1, datetime('now', '-6 days', 'start of day', '+8 hours'), 10, 1, 7, 11601),
           (11605, 8304, 1, datetime('now', '-2 days', 'start of day', '+11 hours'), 1, 1, 1, NULL);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('lost_sale', 'Elveszett eladások');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'lost_sale');

-- The part search records what it could not sell in lost_sale_item; each such record of
-- a part is a lost sale of the own site for the analysis as well.
CREATE TRIGGER lost_sale_item_lost_sales AFTER INSERT ON lost_sale_item WHEN NEW.art_id IS NOT NULL
BEGIN
    INSERT INTO lost_sales (art_id, site_id, lost_date, quantyty, usr_id, lost_sale_type_id)
    VALUES (NEW.art_id, (SELECT site_id FROM qiro_self_site), NEW.lost_date, NEW.quantity, NEW.usr_id,
            nullif(NEW.lost_sale_type_id, 0));
END;
