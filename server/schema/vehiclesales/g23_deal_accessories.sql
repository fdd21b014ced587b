-- The deal card's accessories: the workshop job that fits an accessory, and the right the
-- series equipment changes need; the demo's administrator holds it.
ALTER TABLE job ADD COLUMN ncar_tartozek_id INTEGER;
CREATE INDEX job_ncar_tartozek ON job (ncar_tartozek_id);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ncar_func_order_edit', 'Új jármű rendelés módosítása');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'ncar_func_order_edit');

-- A tax code and a statistical number for the demo accessories, a free deal's accessories to
-- fit, and a used vehicle's series equipment.
UPDATE ncar_tartozek SET sell_tax_id = 1 WHERE tartozek_id IN (16001, 16002);
INSERT INTO ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, chk_szamlara, stat_id, sell_price_ne,
                           sell_price_br, sell_tax_id)
VALUES (16003, NULL, '16001', 'Csomagtértálca', '1', 1, 23622, 30000, 1),
       (16004, NULL, '16001', 'Riasztó beszerelés', '3', 1, 118110, 150000, 1);
