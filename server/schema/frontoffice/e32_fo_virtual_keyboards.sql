-- On-screen keyboard layouts per user-interface language, the keys of each layout (one
-- row per key position) and the dead keys' conversions. Names and memos of layouts and
-- diacritics stand in params_name (VIRTUAL_KEYBOARD, VIRTUAL_KEYBOARD_DIACRITICS); a row
-- with a zentho_code came with the system and is never deleted.
CREATE TABLE virtual_keyboard (
    id          INTEGER PRIMARY KEY,
    lang_id     INTEGER NOT NULL,
    default_flg VARCHAR2(1),
    zentho_code VARCHAR2(30),
    deleted     VARCHAR2(1)
);
CREATE TABLE virtual_keyboard_diacritics (
    id            INTEGER PRIMARY KEY,
    keybord_label VARCHAR2(5) NOT NULL,
    convert_from  VARCHAR2(40) NOT NULL,
    convert_to    VARCHAR2(40) NOT NULL,
    zentho_code   VARCHAR2(30),
    deleted       VARCHAR2(1)
);
CREATE TABLE virtual_keyboard_keys (
    id                  INTEGER PRIMARY KEY,
    keyboard_id         INTEGER NOT NULL,
    key_code            VARCHAR2(10) NOT NULL,
    keybord_label       VARCHAR2(40),
    keybord_label_shift VARCHAR2(40),
    keybord_label_altgr VARCHAR2(40),
    diacritic_id        INTEGER,
    diacritic_id_shift  INTEGER,
    diacritic_id_altgr  INTEGER,
    UNIQUE (keyboard_id, key_code)
);

INSERT INTO virtual_keyboard (id, lang_id, default_flg, zentho_code, deleted) VALUES
    (15401, 1, 'y', 'HU_QWERTZ', NULL), (15402, 2, 'y', 'EN_QWERTY', NULL);
INSERT INTO virtual_keyboard_diacritics (id, keybord_label, convert_from, convert_to, zentho_code, deleted) VALUES
    (15411, '´', 'aeiouAEIOU', 'áéíóúÁÉÍÓÚ', 'ACUTE', NULL),
    (15412, '¨', 'ouOU', 'öüÖÜ', 'UMLAUT', NULL),
    (15413, '˝', 'ouOU', 'őűŐŰ', 'DOUBLE_ACUTE', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('VIRTUAL_KEYBOARD', 1, 15401, 'Magyar (QWERTZ)', 'A gyári magyar kiosztás'),
    ('VIRTUAL_KEYBOARD', 2, 15401, 'Hungarian (QWERTZ)', NULL),
    ('VIRTUAL_KEYBOARD', 1, 15402, 'Angol (QWERTY)', NULL),
    ('VIRTUAL_KEYBOARD', 2, 15402, 'English (QWERTY)', NULL),
    ('VIRTUAL_KEYBOARD_DIACRITICS', 1, 15411, 'Éles ékezet', NULL),
    ('VIRTUAL_KEYBOARD_DIACRITICS', 1, 15412, 'Umlaut', NULL),
    ('VIRTUAL_KEYBOARD_DIACRITICS', 1, 15413, 'Hosszú umlaut', NULL);

-- The Hungarian layout: digits, letters (Z and Y swapped), ö ü ó, ő ú, é á ű, the
-- punctuation keys and three dead keys on AltGr.
INSERT INTO virtual_keyboard_keys (keyboard_id, key_code, keybord_label, keybord_label_shift, keybord_label_altgr,
                                   diacritic_id, diacritic_id_shift, diacritic_id_altgr)
VALUES (15401, '110', '0', '§', '', 0, 0, 0),
       (15401, '101', '1', '''', '~', 0, 0, 0), (15401, '102', '2', '"', 'ˇ', 0, 0, 0),
       (15401, '103', '3', '+', '^', 0, 0, 0), (15401, '104', '4', '!', '˘', 0, 0, 0),
       (15401, '105', '5', '%', '°', 0, 0, 0), (15401, '106', '6', '/', '˛', 0, 0, 0),
       (15401, '107', '7', '=', '`', 0, 0, 0), (15401, '108', '8', '(', '˙', 0, 0, 0),
       (15401, '109', '9', ')', '´', 0, 0, 15411), (15401, '100', 'ö', 'Ö', '˝', 0, 0, 15413),
       (15401, '111', 'ü', 'Ü', '¨', 0, 0, 15412), (15401, '112', 'ó', 'Ó', '¸', 0, 0, 0),
       (15401, '2_Q', 'q', 'Q', '\', 0, 0, 0), (15401, '2_W', 'w', 'W', '|', 0, 0, 0),
       (15401, '2_E', 'e', 'E', 'Ä', 0, 0, 0), (15401, '2_R', 'r', 'R', '', 0, 0, 0),
       (15401, '2_T', 't', 'T', '', 0, 0, 0), (15401, '2_Y', 'z', 'Z', '', 0, 0, 0),
       (15401, '2_U', 'u', 'U', '€', 0, 0, 0), (15401, '2_I', 'i', 'I', 'Í', 0, 0, 0),
       (15401, '2_O', 'o', 'O', '', 0, 0, 0), (15401, '2_P', 'p', 'P', '', 0, 0, 0),
       (15401, '201', 'ő', 'Ő', '÷', 0, 0, 0), (15401, '202', 'ú', 'Ú', '×', 0, 0, 0),
       (15401, '3_A', 'a', 'A', 'ä', 0, 0, 0), (15401, '3_S', 's', 'S', 'đ', 0, 0, 0),
       (15401, '3_D', 'd', 'D', 'Đ', 0, 0, 0), (15401, '3_F', 'f', 'F', '[', 0, 0, 0),
       (15401, '3_G', 'g', 'G', ']', 0, 0, 0), (15401, '3_H', 'h', 'H', '', 0, 0, 0),
       (15401, '3_J', 'j', 'J', 'í', 0, 0, 0), (15401, '3_K', 'k', 'K', 'ł', 0, 0, 0),
       (15401, '3_L', 'l', 'L', 'Ł', 0, 0, 0), (15401, '301', 'é', 'É', '$', 0, 0, 0),
       (15401, '302', 'á', 'Á', 'ß', 0, 0, 0), (15401, '203', 'ű', 'Ű', '¤', 0, 0, 0),
       (15401, '4_Z', 'y', 'Y', '>', 0, 0, 0), (15401, '4_X', 'x', 'X', '#', 0, 0, 0),
       (15401, '4_C', 'c', 'C', '&', 0, 0, 0), (15401, '4_V', 'v', 'V', '@', 0, 0, 0),
       (15401, '4_B', 'b', 'B', '{', 0, 0, 0), (15401, '4_N', 'n', 'N', '}', 0, 0, 0),
       (15401, '4_M', 'm', 'M', '<', 0, 0, 0), (15401, '401', ',', '?', ';', 0, 0, 0),
       (15401, '402', '.', ':', '>', 0, 0, 0), (15401, '403', '-', '_', '*', 0, 0, 0);
-- The English layout: letters and digits only.
INSERT INTO virtual_keyboard_keys (keyboard_id, key_code, keybord_label, keybord_label_shift, keybord_label_altgr,
                                   diacritic_id, diacritic_id_shift, diacritic_id_altgr)
SELECT 15402, key_code, keybord_label, keybord_label_shift, '', 0, 0, 0 FROM virtual_keyboard_keys
 WHERE keyboard_id = 15401 AND key_code GLOB '[0-9]_[A-Z]';
UPDATE virtual_keyboard_keys SET keybord_label = 'y', keybord_label_shift = 'Y' WHERE keyboard_id = 15402 AND key_code = '2_Y';
UPDATE virtual_keyboard_keys SET keybord_label = 'z', keybord_label_shift = 'Z' WHERE keyboard_id = 15402 AND key_code = '4_Z';
INSERT INTO virtual_keyboard_keys (keyboard_id, key_code, keybord_label, keybord_label_shift, keybord_label_altgr,
                                   diacritic_id, diacritic_id_shift, diacritic_id_altgr)
VALUES (15402, '101', '1', '!', '', 0, 0, 0), (15402, '102', '2', '@', '', 0, 0, 0), (15402, '103', '3', '#', '', 0, 0, 0),
       (15402, '104', '4', '$', '', 0, 0, 0), (15402, '105', '5', '%', '', 0, 0, 0), (15402, '106', '6', '^', '', 0, 0, 0),
       (15402, '107', '7', '&', '', 0, 0, 0), (15402, '108', '8', '*', '', 0, 0, 0), (15402, '109', '9', '(', '', 0, 0, 0),
       (15402, '100', '0', ')', '', 0, 0, 0), (15402, '401', ',', '<', '', 0, 0, 0), (15402, '402', '.', '>', '', 0, 0, 0);

-- The keyboards' rights, held by the administrator of the demo.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('virtual_keyboard_view', 'Virtuális billentyűzetek megtekintése'),
    ('virtual_keyboard_edit', 'Virtuális billentyűzetek szerkesztése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'virtual_keyboard_view'), (1, 'virtual_keyboard_edit');
