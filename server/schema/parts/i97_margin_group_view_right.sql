-- The right to see a line's margin group on the delivery note; the administrator has it.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('view_rabbat_code', 'Árréscsoport megtekintése');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'view_rabbat_code');
