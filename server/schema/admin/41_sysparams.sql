-- The system parameters editor: the parameter tree (group nodes have no type), value
-- lists, read-only and hidden parameters, parameters alike for every brand or site,
-- and the rights to view and change them.

ALTER TABLE system_params ADD COLUMN sql_str VARCHAR2(4000);
ALTER TABLE system_params ADD COLUMN listfield VARCHAR2(60);
ALTER TABLE system_params ADD COLUMN keyfield VARCHAR2(60);
ALTER TABLE system_params ADD COLUMN readonly VARCHAR2(1);
ALTER TABLE system_params ADD COLUMN invisible VARCHAR2(1);
ALTER TABLE system_params ADD COLUMN all_brand VARCHAR2(1);
ALTER TABLE system_params ADD COLUMN all_site VARCHAR2(1);

INSERT INTO system_params (param_id, ref_id, code, params_type, description) VALUES
    (100, 0, '_general_node', NULL, 'Általános beállítások'),
    (200, 0, '_demo_node', NULL, 'Példa paraméterek'),
    (9300, 0, '_look_node', NULL, 'Megjelenés'),
    (9400, 0, '_service_node', NULL, 'Szerviz');
UPDATE system_params SET ref_id = 9300 WHERE code IN ('def_style', 'icon_color');
UPDATE system_params SET params_type = 'C' WHERE code = 'icon_color';
UPDATE system_params SET all_brand = 'y', all_site = 'y' WHERE code IN ('use_security', 'istestsys', 'locality_version');
UPDATE system_params SET readonly = 'y' WHERE code = 'istestsys';
UPDATE system_params SET sql_str = 'select style_set_id, min(name) name from style_sheet group by style_set_id',
                         keyfield = 'style_set_id', listfield = 'name', all_brand = 'y', all_site = 'y'
 WHERE code = 'def_style';
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description, sql_str,
                           keyfield, listfield, readonly, invisible, all_brand, all_site) VALUES
    (9018, 9300, 'mainmenu_color', 'C', NULL, 15790320, NULL, 'Főmenü színe', NULL, NULL, NULL, NULL, NULL, 'y', 'y'),
    (9019, 100, 'def_system_open_date', 'S', NULL, NULL, '2024.01.01.', 'Rendszer nyitó dátuma', NULL, NULL, NULL,
     NULL, NULL, 'y', 'y'),
    (9020, 9400, 'empty_job_manage', 'N', NULL, 1, NULL, 'Üres munkalap kezelése',
     'select item_id, description from code_list where list_name = ''EMPTY_JOB'' order by item_id', 'item_id',
     'description', NULL, NULL, NULL, NULL),
    (9021, 9400, 'def_stock_of_site', 'N', NULL, NULL, NULL, 'Alapértelmezett raktár',
     'select stock_id, name from stock where deleted is null and (site_id = :psite_id or :psite_id is null) order by 2',
     'stock_id', 'name', NULL, NULL, 'y', NULL),
    (9022, 9400, 'service_partner', 'E', NULL, 1, NULL, 'Garanciális partner', NULL, NULL, NULL, NULL, NULL, NULL,
     NULL),
    (9023, 100, 'support_debug', 'F', NULL, NULL, NULL, 'Támogatói hibakeresés', NULL, NULL, NULL, NULL, 'y', 'y', 'y'),
    (9024, 9400, 'workshop_note', 'S', NULL, NULL, 'Munkalap lábjegyzet', 'Munkalap megjegyzés', NULL, NULL, NULL,
     NULL, NULL, NULL, NULL);
INSERT INTO code_list (list_name, item_id, code, description) VALUES
    ('EMPTY_JOB', 0, '0', 'Nem kezeli'),
    ('EMPTY_JOB', 1, '1', 'Figyelmeztet'),
    ('EMPTY_JOB', 2, '2', 'Tiltja');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('SYSTEM_PARAMS', 1, 5, NULL, 'Figyelmeztetések időköze (mp)', 'Ennyi másodpercenként nézi a figyelmeztetéseket.'),
    ('SYSTEM_PARAMS', 1, 9020, NULL, 'Üres munkalap kezelése', 'Mi történjen a tétel nélküli munkalapokkal.');

INSERT INTO zsm_function (function_code, description) VALUES ('system_params_view', 'Rendszerparaméterek megtekintése');
INSERT INTO zsm_user_right VALUES (1, 'system_params_view');
INSERT INTO zsm_user_right VALUES (3, 'system_params_view');
