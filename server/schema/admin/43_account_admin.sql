-- Administration of accounts: a password an administrator set is temporary (its owner
-- must change it at the next login), and every change of a user's rights reaches the
-- change log under the user's id (the user group's links under the group's id).

ALTER TABLE users ADD COLUMN password_must_change VARCHAR2(1);

INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (120, 'ZSM_USER_RIGHT', 'y', 'user_id', NULL, NULL, NULL),
    (121, 'ZSM_USER_FUNCTION_D', 'y', 'sm_user_id', NULL, NULL, NULL),
    (122, 'ZSM_USER_FUNCTIONGROUP', 'y', 'user_id', NULL, NULL, NULL),
    (123, 'ZSM_USER_FUNCTIONGROUP_D', 'y', 'sm_user_id', NULL, NULL, NULL),
    (124, 'ZSM_USER_USERGROUP', 'y', 'sm_user_id', 'sm_usergroup_id', NULL, NULL),
    (125, 'ZSM_USERGROUP_FUNCTION', 'y', NULL, 'sm_usergroup_id', NULL, NULL),
    (126, 'ZSM_USERGROUP_FUNCTION_D', 'y', NULL, 'sm_usergroup_id', NULL, NULL),
    (127, 'ZSM_USERGROUP_FUNCTIONGROUP', 'y', NULL, 'sm_usergroup_id', NULL, NULL),
    (128, 'ZSM_USERGROUP_FUNCTIONGROUP_D', 'y', NULL, 'sm_usergroup_id', NULL, NULL),
    -- Account events the server writes itself (a password reset, never the password).
    (129, 'USERS', NULL, 'user_id', NULL, NULL, NULL);

INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 120, NULL, 'Felhasználók funkciói', NULL),
    ('TABLES', 1, 121, NULL, 'Felhasználók tiltott funkciói', NULL),
    ('TABLES', 1, 122, NULL, 'Felhasználók szerepkörei', NULL),
    ('TABLES', 1, 123, NULL, 'Felhasználók tiltott szerepkörei', NULL),
    ('TABLES', 1, 124, NULL, 'Felhasználók csoportjai', NULL),
    ('TABLES', 1, 125, NULL, 'Felhasználó csoportok funkciói', NULL),
    ('TABLES', 1, 126, NULL, 'Felhasználó csoportok tiltott funkciói', NULL),
    ('TABLES', 1, 127, NULL, 'Felhasználó csoportok szerepkörei', NULL),
    ('TABLES', 1, 128, NULL, 'Felhasználó csoportok tiltott szerepkörei', NULL),
    ('TABLES', 1, 129, NULL, 'Felhasználói fiókok', NULL);
