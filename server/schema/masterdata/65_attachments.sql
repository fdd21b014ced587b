-- Attachments: the types that classify them (names per language in params_name; a
-- system type carries the code the program finds it by), the attachment rows (the
-- archive itself lies in the central folder the system parameter names), and the
-- rights of both.

INSERT INTO zsm_function (function_code, description) VALUES ('attachment_view', 'Mellékletek megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('attachment_edit', 'Mellékletek szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('attachment_delete', 'Mellékletek törlése');
INSERT INTO zsm_function (function_code, description) VALUES ('attachment_params_view', 'Melléklet típusok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('attachment_params_edit', 'Melléklet típusok szerkesztése');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, function_code FROM zsm_function
 WHERE function_code IN ('attachment_view', 'attachment_edit', 'attachment_delete', 'attachment_params_view',
                         'attachment_params_edit');

CREATE TABLE attachment_type (
    attachment_type_id   INTEGER PRIMARY KEY,
    attachment_type_code VARCHAR2(40),
    deleted              VARCHAR2(1)
);
INSERT INTO attachment_type VALUES (1, NULL, NULL);
INSERT INTO attachment_type VALUES (2, NULL, NULL);
INSERT INTO attachment_type VALUES (3, NULL, NULL);
INSERT INTO attachment_type VALUES (4, 'part_photo', NULL);
INSERT INTO attachment_type VALUES (5, 'REPAIT_ORDER_PDF', NULL);
INSERT INTO attachment_type VALUES (6, NULL, 'y');
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 1, 1, NULL, 'Fénykép', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 1, 2, NULL, 'PDF dokumentum', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 1, 3, NULL, 'Szerződés', 'Aláírt szerződések szkennelve');
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 1, 4, NULL, 'Alkatrész fotó', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 1, 5, NULL, 'Munkalap nyomtatás', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 1, 6, NULL, 'Fax', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 2, 1, NULL, 'Photo', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 2, 2, NULL, 'PDF document', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 2, 3, NULL, 'Contract', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 2, 4, NULL, 'Part photo', NULL);
INSERT INTO params_name VALUES ('ATTACHMENT_TYPE', 2, 5, NULL, 'Repair order print', NULL);

CREATE TABLE attachment (
    attachment_id       INTEGER PRIMARY KEY,
    attachment_guid     VARCHAR2(40) NOT NULL UNIQUE,
    attachment_type_id  INTEGER NOT NULL,
    attachment_dir      VARCHAR2(255),
    attachment_ext      VARCHAR2(10),
    attachment_name     VARCHAR2(255) NOT NULL,
    attachment_memo     VARCHAR2(2000),
    attachment_ori_size NUMBER,
    attachment_zip_size NUMBER,
    cus_id              INTEGER,
    ugk_id              VARCHAR2(40),
    hgk_id              VARCHAR2(40),
    car_id              INTEGER,
    wkf_id              INTEGER,
    inv_id              INTEGER,
    art_id              INTEGER,
    docketing_id        INTEGER,
    vhc_negotiation_id  INTEGER,
    voucher_id          INTEGER,
    fa_contract_id      INTEGER,
    modify_user_id      INTEGER,
    modify_date         DATE,
    deleted             VARCHAR2(1)
);

-- The central folder of the archives; the server names a folder of its own store
-- when the installation has none (and remembers which value it made, so that a store
-- that moved is followed).
CREATE TABLE qiro_attachment_dir (made_dir VARCHAR2(4000));
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (6501, 100, 'attachment_server_dir', 'S', NULL, NULL, NULL, 'Mellékletek központi mappája');
