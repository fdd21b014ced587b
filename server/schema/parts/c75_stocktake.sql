-- Stock-taking: the kind of a stock-take (by part number or by locator), whether a range
-- has its items yet, and what an item carries from its stock record to its closing move.
ALTER TABLE inventory_head ADD COLUMN by_part VARCHAR2(1);
ALTER TABLE inventory_locators ADD COLUMN generated VARCHAR2(1);
ALTER TABLE inventory_items ADD COLUMN storeprice NUMBER(16,4);
ALTER TABLE inventory_items ADD COLUMN memo VARCHAR2(80);
ALTER TABLE inventory_items ADD COLUMN diff_generated VARCHAR2(1);
ALTER TABLE inventory_items ADD COLUMN store_id INTEGER;
ALTER TABLE inventory_items ADD COLUMN storemove_id INTEGER;
ALTER TABLE inventory_items ADD COLUMN status VARCHAR2(1);
ALTER TABLE inventory_items ADD COLUMN unit_id INTEGER;
ALTER TABLE inventory_items ADD COLUMN last_usr_id INTEGER;
ALTER TABLE inventory_items ADD COLUMN last_terminal VARCHAR2(60);
ALTER TABLE inventory_items ADD COLUMN mod_date DATE;
CREATE INDEX inventory_locators_head ON inventory_locators (inventory_id);
CREATE INDEX inventory_items_range ON inventory_items (inventory_locators_id);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 10750, 100, 'max_locator_length', 'N', NULL, 20, NULL, 'Lokátor maximális hossza'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'max_locator_length');

-- The rights of the stock-take windows; the demo administrator holds them.
INSERT INTO zsm_function (function_code, description)
SELECT 'inventory_manager', 'Leltár kezelése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'inventory_manager');
INSERT INTO zsm_function (function_code, description)
SELECT 'inventory_edit', 'Leltár tételek rögzítése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'inventory_edit');
INSERT INTO zsm_function (function_code, description)
SELECT 'inventory_close', 'Leltár zárása'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'inventory_close');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000010750', 'demo_leltar', 'Leltár');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000010750', 'inventory_manager'),
    ('2b7e1a40-0000-4000-8000-000000010750', 'inventory_edit'),
    ('2b7e1a40-0000-4000-8000-000000010750', 'inventory_close');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000010750');

-- Demo: parts of the service store on the X shelves, a stock-take of last year closed
-- with its changes written, and an open one being counted on those shelves.
INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id) VALUES
    (10750, 'X-OLAJSZ-01', 'Olajszűrő betét', 2, 1),
    (10751, 'X-GYERTYA-4', 'Gyújtógyertya készlet', 2, 1),
    (10752, 'X-FEKBET-EL', 'Fékbetét első', 2, 1);
INSERT INTO store (store_id, art_id, storetype_id, stock_id, site_id, location, quantyty, storeprice) VALUES
    (10750, 10750, 1, 3, 1, 'X-01', 12, 2450),
    (10751, 10751, 1, 3, 1, 'X-02', 5, 8900),
    (10752, 10752, 1, 3, 1, 'X-03', 3, 15600);
INSERT INTO inventory_head (inventory_id, site_id, create_date, usr_id, close_date, memo, by_part) VALUES
    (10750, 1, '2025-12-28 08:00:00', 1, '2025-12-30 16:30:00', 'Év végi leltár 2025', NULL),
    (10751, 1, '2026-12-18 07:45:00', 1, NULL, 'Szervizraktár X polcok', NULL);
INSERT INTO inventory_locators (inventory_locators_id, inventory_id, stock_id, from_loc, to_loc, generated) VALUES
    (10750, 10750, 3, 'X-01', 'X-09', 'y'),
    (10751, 10751, 3, 'X-01', 'X-09', 'y');
INSERT INTO inventory_items (inventory_item_id, inventory_id, inventory_locators_id, art_id, location,
                             inventory_quantity, store_quantity, storeprice, store_id, diff_generated) VALUES
    (10750, 10750, 10750, 10750, 'X-01', 12, 12, 2400, 10750, NULL),
    (10751, 10750, 10750, 10751, 'X-02', 5, 6, 8700, 10751, 'y'),
    (10752, 10751, 10751, 10750, 'X-01', 12, 12, 2450, 10750, NULL),
    (10753, 10751, 10751, 10751, 'X-02', 4, 5, 8900, 10751, NULL),
    (10754, 10751, 10751, 10752, 'X-03', NULL, 3, 15600, 10752, NULL);

-- The service store's name in the lists that name stores by their translated name.
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
SELECT 'STOCK', 1, 3, '7d3c1a2e-0003-4b1e-9c55-0a0b0c0d0e03', 'Szervizraktár', NULL
 WHERE NOT EXISTS (SELECT 1 FROM params_name WHERE table_id = 'STOCK' AND lang_id = 1 AND record_id = 3);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
SELECT 'STOCK', 2, 3, '7d3c1a2e-0003-4b1e-9c55-0a0b0c0d0e03', 'Service store', NULL
 WHERE NOT EXISTS (SELECT 1 FROM params_name WHERE table_id = 'STOCK' AND lang_id = 2 AND record_id = 3);
