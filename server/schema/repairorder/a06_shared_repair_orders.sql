-- Repair orders, jobs and work items as the repair-order windows read them: the
-- order's status, pay type and work type under their own names, the work-item kinds
-- (1 part "P", 2 labour "L", 3 other "H", 4 subcontractor "C", 7 hire car, 8 text),
-- the statuses 1-19 and the pay types 1-11, and the workers booked on labour items.

ALTER TABLE workform RENAME COLUMN status TO wkstat_id;
ALTER TABLE workform RENAME COLUMN paytype_id TO wptype_id;
ALTER TABLE workform RENAME COLUMN work_type_id TO worktype_id;
ALTER TABLE workform ADD COLUMN status INTEGER GENERATED ALWAYS AS (wkstat_id) VIRTUAL;
ALTER TABLE workform ADD COLUMN paytype_id INTEGER GENERATED ALWAYS AS (wptype_id) VIRTUAL;
ALTER TABLE workform ADD COLUMN work_type_id INTEGER GENERATED ALWAYS AS (worktype_id) VIRTUAL;
ALTER TABLE workform ADD COLUMN brand_id INTEGER;
ALTER TABLE workform ADD COLUMN owner INTEGER;
ALTER TABLE workform ADD COLUMN contact_cus_id INTEGER;
ALTER TABLE workform ADD COLUMN export_type INTEGER;
ALTER TABLE workform ADD COLUMN close_date DATE;
ALTER TABLE workform ADD COLUMN print_count INTEGER;
ALTER TABLE workform ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE workform ADD COLUMN ref_id INTEGER;
ALTER TABLE workform ADD COLUMN ref_flag VARCHAR2(1);
ALTER TABLE workform ADD COLUMN adv_book_id INTEGER;
ALTER TABLE workform ADD COLUMN car_orign_id INTEGER;

ALTER TABLE job ADD COLUMN wptype_id INTEGER;
ALTER TABLE job ADD COLUMN worktype_id INTEGER;
ALTER TABLE job ADD COLUMN cre_date DATE;
ALTER TABLE job ADD COLUMN cus_link_id INTEGER;
ALTER TABLE job ADD COLUMN adv_book_id INTEGER;

ALTER TABLE work_item ADD COLUMN complete_quantity NUMBER(14,4) NOT NULL DEFAULT 0;
ALTER TABLE work_item ADD COLUMN reserved_quantity NUMBER(14,4) NOT NULL DEFAULT 0;
ALTER TABLE work_item ADD COLUMN wptype_id INTEGER;
ALTER TABLE work_item ADD COLUMN netto NUMBER(16,4);
ALTER TABLE work_item ADD COLUMN package_id INTEGER;
ALTER TABLE work_item ADD COLUMN lst_hide VARCHAR2(1);
CREATE INDEX work_item_job ON work_item (job_id);

ALTER TABLE witem_divide ADD COLUMN wptype_id INTEGER;

-- The workers and hours booked on a labour item.
CREATE TABLE labour_worker (
    labour_worker_id INTEGER PRIMARY KEY,
    witem_id         INTEGER NOT NULL,
    cus_link_id      INTEGER NOT NULL,
    inv_time         NUMBER(10,2),
    invitem_id       INTEGER,
    intvitem_id      INTEGER,
    shitem_id        INTEGER
);
CREATE INDEX labour_worker_item ON labour_worker (witem_id);

-- Work-item kinds.
UPDATE workitem_type SET code = 'L' WHERE witype_id = 2;
DELETE FROM workitem_type WHERE witype_id IN (5, 6);
INSERT INTO workitem_type VALUES (7, 'B'), (8, 'T');
DELETE FROM params_name WHERE table_id = 'WORKITEM_TYPE';
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 1, NULL, 'Alkatrész', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 2, NULL, 'Munkadíj', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 3, NULL, 'Egyéb', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 4, NULL, 'Alvállalkozó', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 7, NULL, 'Bérautó', NULL);
INSERT INTO params_name VALUES ('WORKITEM_TYPE', 1, 8, NULL, 'Szöveg', NULL);
-- The first demo jobs had their labour and part lines the wrong way round.
UPDATE work_item SET witype_id = 3 - witype_id WHERE witem_id BETWEEN 8701 AND 8707 AND witype_id IN (1, 2);

-- Repair-order statuses and pay types.
CREATE TABLE work_status (
    wkstat_id INTEGER PRIMARY KEY,
    code      VARCHAR2(10) NOT NULL,
    closed    VARCHAR2(1),
    deleted   VARCHAR2(1)
);
INSERT INTO work_status (wkstat_id, code, closed) VALUES
    (1, 'NY', NULL), (2, 'FOLY', NULL), (3, 'VAR', NULL), (4, 'BE', NULL), (5, 'ALK', NULL), (6, 'KUL', NULL),
    (7, 'FOGL', NULL), (8, 'KESZ', NULL), (9, 'LEZ', 'y'), (10, 'TOR', 'y'), (11, 'REK', NULL), (12, 'SZ', 'y'),
    (13, 'RSZ', NULL), (14, 'LSZ', 'y'), (15, 'GAR', NULL), (16, 'BIZ', NULL), (17, 'ATAD', NULL),
    (18, 'LEZ2', 'y'), (19, 'SZ2', 'y');
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 1, NULL, 'Nyitott', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 2, NULL, 'Folyamatban', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 3, NULL, 'Alkatrészre vár', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 4, NULL, 'Jármű beérkezett', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 5, NULL, 'Alkatrész megérkezett', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 6, NULL, 'Külső munkán', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 7, NULL, 'Fenntartva', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 8, NULL, 'Munka kész', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 9, NULL, 'Lezárt', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 10, NULL, 'Törölt', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 11, NULL, 'Reklamáció', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 12, NULL, 'Számlázott', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 13, NULL, 'Részben számlázott', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 14, NULL, 'Lezárva számla nélkül', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 15, NULL, 'Garanciára vár', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 16, NULL, 'Biztosítóra vár', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 17, NULL, 'Átadásra vár', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 18, NULL, 'Lezárt (visszanyitható)', NULL);
INSERT INTO params_name VALUES ('WORK_STATUS', 1, 19, NULL, 'Számlázott (visszanyitható)', NULL);

CREATE TABLE workform_paytype (
    wptype_id INTEGER PRIMARY KEY,
    code      VARCHAR2(10) NOT NULL,
    deleted   VARCHAR2(1)
);
INSERT INTO workform_paytype (wptype_id, code) VALUES
    (1, 'VEVO'), (2, 'SZL'), (3, 'GAR'), (4, 'BIZT'), (5, 'NINCS'), (6, 'BELSO'), (7, 'KULANC'), (8, 'EGYEB'),
    (9, 'FLOTTA'), (10, 'GARSZ'), (11, 'IMP');
-- The demo orders' pay types move to these numbers (warranty 2 -> 3, internal 3 -> 6).
UPDATE workform SET wptype_id = CASE wptype_id WHEN 2 THEN 3 WHEN 3 THEN 6 ELSE wptype_id END;
DELETE FROM params_name WHERE table_id = 'WORKFORM_PAYTYPE';
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 2, 1, NULL, 'Customer', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 2, 2, NULL, 'Delivery note', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 2, 3, NULL, 'Warranty', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 2, 4, NULL, 'Insurer pays', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 2, 6, NULL, 'Internal', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 1, NULL, 'Ügyfél', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 2, NULL, 'Szállítólevél', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 3, NULL, 'Garancia', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 4, NULL, 'Biztosító fizet', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 5, NULL, 'Nincs', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 6, NULL, 'Belső', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 7, NULL, 'Kulancia', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 8, NULL, 'Egyéb', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 9, NULL, 'Flotta', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 10, NULL, 'Garanciális számla', NULL);
INSERT INTO params_name VALUES ('WORKFORM_PAYTYPE', 1, 11, NULL, 'Importőr', NULL);
