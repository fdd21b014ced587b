-- The rights model of the security manager: users, user groups, roles and functions,
-- and the links between them, each either granted or prohibited (the *_d tables). A
-- user's effective right to a function: at least one granted path (direct, through a
-- role, through a user group or a user group's role) and no prohibition on any path.
--
-- The users table is the user list (zsm_user shows it), zsm_user_right holds the direct
-- user-function grants, sm_functiongroup the roles and zsm_user_functiongroup the
-- user-role grants; the rest is kept here. Only the security procedures change these
-- tables.

ALTER TABLE users ADD COLUMN deleted VARCHAR2(1);

ALTER TABLE zsm_function ADD COLUMN function_id VARCHAR2(100) GENERATED ALWAYS AS (function_code) VIRTUAL;
ALTER TABLE zsm_function ADD COLUMN function_name VARCHAR2(200) GENERATED ALWAYS AS (coalesce(description, function_code)) VIRTUAL;
ALTER TABLE zsm_function ADD COLUMN function_memo VARCHAR2(400);

ALTER TABLE zsm_user_functiongroup ADD COLUMN sm_user_id INTEGER GENERATED ALWAYS AS (user_id) VIRTUAL;
ALTER TABLE zsm_user_functiongroup ADD COLUMN sm_functiongroup_id VARCHAR2(40) GENERATED ALWAYS AS (functiongroup_guid) VIRTUAL;

CREATE TABLE zsm_language (
    id         INTEGER PRIMARY KEY,
    short_name VARCHAR2(5) NOT NULL
);
INSERT INTO zsm_language VALUES (1, 'HU');
INSERT INTO zsm_language VALUES (2, 'EN');
INSERT INTO zsm_language VALUES (3, 'DE');

CREATE VIEW zsm_user AS
    SELECT u.user_id AS user_id, u.username AS user_username, u.displayname AS user_displayname,
           u.email AS user_email, CASE WHEN u.enabled = 'Y' THEN 'Y' END AS user_enabled, u.deleted AS user_deleted,
           CASE WHEN u.enabled = 'Y' THEN 'N' ELSE 'Y' END AS user_disabled_ind,
           CASE WHEN u.deleted IS NULL THEN 'N' ELSE 'Y' END AS user_deleted_ind
    FROM users u;

CREATE VIEW zsm_functiongroup AS
    SELECT sm_functiongroup_id AS functiongroup_id, functiongroup AS functiongroup_code,
           coalesce(description, functiongroup) AS functiongroup_name, description AS functiongroup_memo,
           NULL AS functiongroup_disabled
    FROM sm_functiongroup;

CREATE VIEW zsm_user_function AS
    SELECT user_id AS sm_user_id, function_code AS sm_function_id FROM zsm_user_right;

CREATE TABLE zsm_usergroup (
    usergroup_id   VARCHAR2(40) PRIMARY KEY,
    usergroup_code VARCHAR2(255),
    usergroup_name VARCHAR2(255) NOT NULL,
    usergroup_memo VARCHAR2(255),
    language       VARCHAR2(5)
);

CREATE TABLE zsm_user_usergroup (
    sm_user_id      INTEGER NOT NULL REFERENCES users (user_id),
    sm_usergroup_id VARCHAR2(40) NOT NULL REFERENCES zsm_usergroup (usergroup_id),
    PRIMARY KEY (sm_user_id, sm_usergroup_id)
);
CREATE TABLE zsm_user_function_d (
    sm_user_id     INTEGER NOT NULL REFERENCES users (user_id),
    sm_function_id VARCHAR2(100) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (sm_user_id, sm_function_id)
);
CREATE TABLE zsm_user_functiongroup_d (
    sm_user_id          INTEGER NOT NULL REFERENCES users (user_id),
    sm_functiongroup_id VARCHAR2(40) NOT NULL,
    PRIMARY KEY (sm_user_id, sm_functiongroup_id)
);
CREATE TABLE zsm_usergroup_function (
    sm_usergroup_id VARCHAR2(40) NOT NULL REFERENCES zsm_usergroup (usergroup_id),
    sm_function_id  VARCHAR2(100) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (sm_usergroup_id, sm_function_id)
);
CREATE TABLE zsm_usergroup_function_d (
    sm_usergroup_id VARCHAR2(40) NOT NULL REFERENCES zsm_usergroup (usergroup_id),
    sm_function_id  VARCHAR2(100) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (sm_usergroup_id, sm_function_id)
);
CREATE TABLE zsm_usergroup_functiongroup (
    sm_usergroup_id     VARCHAR2(40) NOT NULL REFERENCES zsm_usergroup (usergroup_id),
    sm_functiongroup_id VARCHAR2(40) NOT NULL,
    PRIMARY KEY (sm_usergroup_id, sm_functiongroup_id)
);
CREATE TABLE zsm_usergroup_functiongroup_d (
    sm_usergroup_id     VARCHAR2(40) NOT NULL REFERENCES zsm_usergroup (usergroup_id),
    sm_functiongroup_id VARCHAR2(40) NOT NULL,
    PRIMARY KEY (sm_usergroup_id, sm_functiongroup_id)
);
CREATE TABLE zsm_function_functiongroup (
    sm_functiongroup_id VARCHAR2(40) NOT NULL,
    sm_function_id      VARCHAR2(100) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (sm_functiongroup_id, sm_function_id)
);
-- A service function comes with its main function and is never offered on its own.
CREATE TABLE zsm_function_function (
    sm_main_functionid VARCHAR2(100) NOT NULL COLLATE NOCASE,
    sm_serv_functionid VARCHAR2(100) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (sm_main_functionid, sm_serv_functionid)
);

-- Every elementary right of every user with its source: relation type F (direct), FG
-- (a role of the user), UG (a function of a user group), UGFG (a role of a user
-- group); the D forms are the prohibited variants. group_id names the source (the
-- function itself for F and DF).
CREATE VIEW zsm_user_rights_src AS
    SELECT r.user_id AS user_id, r.function_code AS group_id, r.function_code AS function_id, 'F' AS relation_type,
           NULL AS forbidden_flag
    FROM zsm_user_right r
    UNION ALL
    SELECT d.sm_user_id, d.sm_function_id, d.sm_function_id, 'DF', 'T' FROM zsm_user_function_d d
    UNION ALL
    SELECT g.user_id, g.functiongroup_guid, f.sm_function_id, 'FG', NULL
    FROM zsm_user_functiongroup g JOIN zsm_function_functiongroup f ON f.sm_functiongroup_id = g.functiongroup_guid
    UNION ALL
    SELECT d.sm_user_id, d.sm_functiongroup_id, f.sm_function_id, 'DFG', 'T'
    FROM zsm_user_functiongroup_d d JOIN zsm_function_functiongroup f ON f.sm_functiongroup_id = d.sm_functiongroup_id
    UNION ALL
    SELECT m.sm_user_id, m.sm_usergroup_id, f.sm_function_id, 'UG', NULL
    FROM zsm_user_usergroup m JOIN zsm_usergroup_function f ON f.sm_usergroup_id = m.sm_usergroup_id
    UNION ALL
    SELECT m.sm_user_id, m.sm_usergroup_id, f.sm_function_id, 'DUG', 'T'
    FROM zsm_user_usergroup m JOIN zsm_usergroup_function_d f ON f.sm_usergroup_id = m.sm_usergroup_id
    UNION ALL
    SELECT m.sm_user_id, m.sm_usergroup_id, f.sm_function_id, 'UGFG', NULL
    FROM zsm_user_usergroup m JOIN zsm_usergroup_functiongroup g ON g.sm_usergroup_id = m.sm_usergroup_id
         JOIN zsm_function_functiongroup f ON f.sm_functiongroup_id = g.sm_functiongroup_id
    UNION ALL
    SELECT m.sm_user_id, m.sm_usergroup_id, f.sm_function_id, 'DUGFG', 'T'
    FROM zsm_user_usergroup m JOIN zsm_usergroup_functiongroup_d g ON g.sm_usergroup_id = m.sm_usergroup_id
         JOIN zsm_function_functiongroup f ON f.sm_functiongroup_id = g.sm_functiongroup_id;

-- forbidden_value: 1 a direct prohibition, 2 through a prohibited role, 4 through a
-- user group's prohibition; counter: how many sources the user's right has.
CREATE VIEW zsm_user_rights AS
    SELECT s.user_id, s.group_id, upper(s.function_id) AS function_id, s.function_id AS function_code,
           s.relation_type, s.forbidden_flag,
           (SELECT count(*) FROM zsm_user_rights_src c WHERE c.user_id = s.user_id
                AND upper(c.function_id) = upper(s.function_id)) AS counter,
           (SELECT max(CASE WHEN c.relation_type = 'DF' THEN 1 ELSE 0 END)
                 + max(CASE WHEN c.relation_type = 'DFG' THEN 2 ELSE 0 END)
                 + max(CASE WHEN c.relation_type IN ('DUG', 'DUGFG') THEN 4 ELSE 0 END)
            FROM zsm_user_rights_src c WHERE c.user_id = s.user_id
                AND upper(c.function_id) = upper(s.function_id)) AS forbidden_value
    FROM zsm_user_rights_src s;

-- The rights a user holds: granted on some path and prohibited on none.
CREATE VIEW zsm_effective_right AS
    SELECT DISTINCT s.user_id, upper(s.function_id) AS function_id
    FROM zsm_user_rights_src s
    WHERE s.forbidden_flag IS NULL
      AND NOT EXISTS (SELECT 1 FROM zsm_user_rights_src p WHERE p.user_id = s.user_id
                      AND upper(p.function_id) = upper(s.function_id) AND p.forbidden_flag IS NOT NULL);

-- Demo: roles with their functions, a user group, and the hidden support role.
INSERT INTO sm_functiongroup VALUES ('0092693c-ca29-8c77-6e05-0030a0a123ed', 'support', 'Rendszertámogatás');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000010', 'ugyintezo', 'Ügyintéző');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000003', 'part_inf');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000003', 'customer_view');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000010', 'customer_view');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000010', 'inv_edit');
INSERT INTO zsm_function_functiongroup VALUES ('0092693c-ca29-8c77-6e05-0030a0a123ed', 'rights');
INSERT INTO zsm_usergroup VALUES ('5d0c3e10-0000-4000-8000-000000000001', 'PENZTAR', 'Pénztárosok', 'Pénztárosok', 'HU');
INSERT INTO zsm_usergroup VALUES ('5d0c3e10-0000-4000-8000-000000000002', 'SZERVIZ', 'Szerviz', 'Szervizes ügyintézők', 'HU');
INSERT INTO zsm_usergroup_functiongroup VALUES ('5d0c3e10-0000-4000-8000-000000000002', '2b7e1a40-0000-4000-8000-000000000003');
INSERT INTO zsm_usergroup_function VALUES ('5d0c3e10-0000-4000-8000-000000000001', 'inv_edit');
INSERT INTO zsm_user_usergroup VALUES (3, '5d0c3e10-0000-4000-8000-000000000002');
