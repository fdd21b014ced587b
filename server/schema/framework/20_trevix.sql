-- Error reports that clients send with trevix.insert_tvx, one row a report, and the
-- validation mark of the users' e-mail addresses that the report window asks about.

CREATE TABLE trevix_tickets (
    ticket_id           INTEGER PRIMARY KEY,
    received            DATE NOT NULL,
    session_user        VARCHAR2(64),
    site_code           VARCHAR2(40),
    site_name           VARCHAR2(200),
    user_id             VARCHAR2(64),
    user_login_name     VARCHAR2(64),
    sender_login_name   VARCHAR2(64),
    sender_display_name VARCHAR2(200),
    sender_email        VARCHAR2(200),
    sender_phone        VARCHAR2(100),
    computer_name       VARCHAR2(100),
    computer_ip         VARCHAR2(40),
    project             VARCHAR2(100),
    create_date         VARCHAR2(20),
    comment_text        CLOB,
    datas               CLOB,
    screenshot          CLOB,
    arrow_x             INTEGER,
    arrow_y             INTEGER,
    panel_x             INTEGER,
    panel_y             INTEGER
);

CREATE TABLE user_email_validation (
    user_id   INTEGER PRIMARY KEY REFERENCES users (user_id),
    validated VARCHAR2(1) NOT NULL DEFAULT 'Y'
);
INSERT INTO user_email_validation (user_id, validated) VALUES (1, 'Y');

-- Error reports of the demo installation: the trap is on and reports go to the
-- server (no mail server in the demo).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (18, 100, 'trevix_enable', 'F', 'y', NULL, NULL, 'Hibajelentés'),
    (19, 100, 'trevix_rpc_enabled', 'F', 'y', NULL, NULL, 'Hibajelentés a szerverre'),
    (20, 100, 'trevix_email_enabled', 'F', NULL, NULL, NULL, 'Hibajelentés e-mailben');
