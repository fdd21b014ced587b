-- The new-vehicle sales and stock statistic: every factory status belongs to one of six
-- categories (ordered, manufactured, at the forwarder, in customs, at the dealer, in the
-- showroom), named per language; the demo's statuses are put into theirs.
CREATE TABLE IF NOT EXISTS factory_status_category (
    factory_status_category_id INTEGER PRIMARY KEY,
    deleted                    VARCHAR2(1)
);
INSERT OR IGNORE INTO factory_status_category (factory_status_category_id) VALUES (1), (2), (3), (4), (5), (6);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FACTORY_STATUS_CATEGORY', 1, 1, 'Rendelt'), ('FACTORY_STATUS_CATEGORY', 2, 1, 'Ordered'),
    ('FACTORY_STATUS_CATEGORY', 1, 2, 'Gyártásban'), ('FACTORY_STATUS_CATEGORY', 2, 2, 'Manufactured'),
    ('FACTORY_STATUS_CATEGORY', 1, 3, 'Szállítmányozónál'), ('FACTORY_STATUS_CATEGORY', 2, 3, 'Forwarder'),
    ('FACTORY_STATUS_CATEGORY', 1, 4, 'Úton'), ('FACTORY_STATUS_CATEGORY', 2, 4, 'In transit'),
    ('FACTORY_STATUS_CATEGORY', 1, 5, 'Kereskedésben'), ('FACTORY_STATUS_CATEGORY', 2, 5, 'At the dealer'),
    ('FACTORY_STATUS_CATEGORY', 1, 6, 'Bemutató'), ('FACTORY_STATUS_CATEGORY', 2, 6, 'Showroom');

ALTER TABLE factory_status ADD COLUMN factory_status_category_id INTEGER;
UPDATE factory_status SET factory_status_category_id = 1 WHERE factory_status_id = 1;
UPDATE factory_status SET factory_status_category_id = 5 WHERE factory_status_id = 2;
UPDATE factory_status SET factory_status_category_id = 6 WHERE factory_status_id = 3;
INSERT OR IGNORE INTO factory_status (factory_status_id, factory_status_code, factory_status_category_id) VALUES
    (4, 'PROD', 2), (5, 'SPED', 3), (6, 'TRANSIT', 4);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FACTORY_STATUS', 1, 4, 'Gyártás alatt'), ('FACTORY_STATUS', 1, 5, 'Szállítmányozónál'),
    ('FACTORY_STATUS', 1, 6, 'Úton');
