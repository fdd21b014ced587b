-- The fuel level noted when the vehicle arrives: the levels the site offers and the level
-- of each repair order (the demo's arrived Kuga came with half a tank).
ALTER TABLE workform ADD COLUMN benzin VARCHAR2(20);
INSERT OR IGNORE INTO system_params (param_id, code, params_type, str_value, description)
    VALUES (12011, 'fuel_levels', 'S', 'Tartalék' || char(10) || '1/4' || char(10) || '1/2' || char(10) || '3/4' ||
            char(10) || 'Tele', 'Üzemanyag szintek a munkalapon');
UPDATE workform SET benzin = '1/2' WHERE wkf_id = 12002;
