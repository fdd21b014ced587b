-- The partners' code tables: fields of activity, relations to the dealership, vehicle
-- categories of a fleet, and the origin types and reasons of a partner; the names and
-- memos are kept per language in params_name.
CREATE TABLE IF NOT EXISTS activity (
    activity_id INTEGER PRIMARY KEY,
    deleted     VARCHAR2(1),
    description VARCHAR2(255),
    memo        VARCHAR2(1024)
);
CREATE TABLE IF NOT EXISTS approach (
    approach_id INTEGER PRIMARY KEY,
    deleted     VARCHAR2(1),
    description VARCHAR2(255),
    memo        VARCHAR2(1024)
);
CREATE TABLE IF NOT EXISTS car_segmentation (
    car_segmentation_id   INTEGER PRIMARY KEY,
    car_segmentation_code VARCHAR2(40),
    deleted               VARCHAR2(1),
    description           VARCHAR2(255),
    memo                  VARCHAR2(1024)
);
CREATE TABLE IF NOT EXISTS customer_origin_type (
    id          INTEGER PRIMARY KEY,
    deleted     VARCHAR2(1),
    description VARCHAR2(255),
    memo        VARCHAR2(1024)
);
CREATE TABLE IF NOT EXISTS customer_origin_reason (
    id          INTEGER PRIMARY KEY,
    deleted     VARCHAR2(1),
    description VARCHAR2(255),
    memo        VARCHAR2(1024)
);

INSERT OR IGNORE INTO activity (activity_id, description) VALUES (1, 'Személyszállítás'), (2, 'Építőipar'), (3, 'Mezőgazdaság');
INSERT OR IGNORE INTO approach (approach_id, description) VALUES (1, 'Törzsvásárló'), (2, 'Alkalmi vevő'), (3, 'Beszállító');
INSERT OR IGNORE INTO car_segmentation (car_segmentation_id, car_segmentation_code, description)
VALUES (1, 'A', 'Kisautó'), (2, 'C', 'Alsó középkategória'), (3, 'N1', 'Kishaszonjármű');
INSERT OR IGNORE INTO customer_origin_type (id, description) VALUES (1, 'Szalon'), (2, 'Internet'), (3, 'Ajánlás');
INSERT OR IGNORE INTO customer_origin_reason (id, description) VALUES (1, 'Új autó vásárlás'), (2, 'Szerviz');
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'ACTIVITY', 1, activity_id, description FROM activity
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'ACTIVITY' AND p.record_id = activity_id);
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'APPROACH', 1, approach_id, description FROM approach
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'APPROACH' AND p.record_id = approach_id);
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'CAR_SEGMENTATION', 1, car_segmentation_id, description FROM car_segmentation
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'CAR_SEGMENTATION'
                    AND p.record_id = car_segmentation_id);
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'CUSTOMER_ORIGIN_TYPE', 1, id, description FROM customer_origin_type
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'CUSTOMER_ORIGIN_TYPE' AND p.record_id = id);
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'CUSTOMER_ORIGIN_REASON', 1, id, description FROM customer_origin_reason
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'CUSTOMER_ORIGIN_REASON' AND p.record_id = id);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('zcfm_func_settings', 'CRM funkció beállítások');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'zcfm_func_settings');
