-- What the side pages of a worker's record attach to the worker: subordinate contacts
-- (rows of cus_link_tree, now with an id of their own), maximum discounts by article
-- group, brands, sites (one of them the default) and the per-brand advisor and
-- mechanic codes; and the record's further fields. Each list is written by its own
-- procedure and reaches the change log under the worker's id (contacts under the
-- row's id).

ALTER TABLE cus_link_tree ADD COLUMN cus_link_tree_id INTEGER;
UPDATE cus_link_tree SET cus_link_tree_id = rowid;
INSERT INTO qiro_sequences (name, value) VALUES ('CUS_LINK_TREE_SEQ', 100);

CREATE TABLE usr_maxdiscount (
    usr_id      INTEGER NOT NULL,
    artgroup_id INTEGER NOT NULL,
    maxdiscount NUMBER(6,2),
    PRIMARY KEY (usr_id, artgroup_id)
);
INSERT INTO usr_maxdiscount VALUES (2, 1, 12);
INSERT INTO usr_maxdiscount VALUES (2, 3, 5);

CREATE TABLE cus_link_brand (
    cus_link_id INTEGER NOT NULL,
    brand_id    INTEGER NOT NULL,
    PRIMARY KEY (cus_link_id, brand_id)
);
INSERT INTO cus_link_brand VALUES (2, 1);
INSERT INTO cus_link_brand VALUES (3, 1);
INSERT INTO cus_link_brand VALUES (3, 2);

CREATE TABLE cus_link_site (
    cus_link_id INTEGER NOT NULL,
    site_id     INTEGER NOT NULL,
    def_site    VARCHAR2(1),
    PRIMARY KEY (cus_link_id, site_id)
);
INSERT INTO cus_link_site VALUES (2, 1, 'y');
INSERT INTO cus_link_site VALUES (3, 2, 'y');
INSERT INTO cus_link_site VALUES (3, 1, NULL);
INSERT INTO cus_link_site VALUES (4, 2, 'y');

CREATE TABLE worker_codes (
    cus_link_id   INTEGER NOT NULL,
    brand_id      INTEGER NOT NULL,
    advisor_code  VARCHAR2(20),
    worker_code   VARCHAR2(20),
    cds_code      VARCHAR2(20),
    counter_code  VARCHAR2(20),
    vhc_code      VARCHAR2(20),
    PRIMARY KEY (cus_link_id, brand_id)
);
INSERT INTO worker_codes VALUES (3, 1, 'NB1234', NULL, 'CDS03', NULL, NULL);
INSERT INTO worker_codes VALUES (4, 1, NULL, 'M04', NULL, NULL, NULL);

-- The record's further fields. The passwords of the outside services are kept for
-- those services' logins: the record page only ever writes them, never reads them.
ALTER TABLE cus_link ADD COLUMN ugk_max_discount_percent NUMBER(6,2);
ALTER TABLE cus_link ADD COLUMN ugk_max_reserving_day INTEGER;
ALTER TABLE cus_link ADD COLUMN starttime VARCHAR2(5);
ALTER TABLE cus_link ADD COLUMN endtime VARCHAR2(5);
ALTER TABLE cus_link ADD COLUMN timescale INTEGER;
ALTER TABLE cus_link ADD COLUMN skill_id INTEGER;
ALTER TABLE cus_link ADD COLUMN service_costcover_id INTEGER;
ALTER TABLE cus_link ADD COLUMN crm_usr_id INTEGER;
ALTER TABLE cus_link ADD COLUMN ewanet_username VARCHAR2(40);
ALTER TABLE cus_link ADD COLUMN ewanet_password VARCHAR2(40);
ALTER TABLE cus_link ADD COLUMN qiroconnect_user VARCHAR2(40);
ALTER TABLE cus_link ADD COLUMN qiroconnect_password VARCHAR2(40);

INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (130, 'CUSTYPE_LINK', 'y', 'cus_link_id', NULL, NULL, NULL),
    (131, 'CUS_LINK_TREE', 'y', 'cus_link_tree_id', NULL, NULL, NULL),
    (132, 'USR_MAXDISCOUNT', 'y', 'usr_id', NULL, NULL, NULL),
    (133, 'WORKER_CODES', 'y', 'cus_link_id', NULL, NULL, NULL),
    (134, 'CUS_LINK_BRAND', 'y', 'cus_link_id', NULL, NULL, NULL),
    (135, 'CUS_LINK_SITE', 'y', 'cus_link_id', NULL, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 130, NULL, 'Dolgozócsoportok', NULL),
    ('TABLES', 1, 131, NULL, 'Dolgozók kapcsolatai', NULL),
    ('TABLES', 1, 132, NULL, 'Cikkcsoportonként max.engedmény', NULL),
    ('TABLES', 1, 133, NULL, 'Ügyintéző és dolgozó kódok', NULL),
    ('TABLES', 1, 134, NULL, 'Dolgozók márkái', NULL),
    ('TABLES', 1, 135, NULL, 'Dolgozók telephelyei', NULL);
