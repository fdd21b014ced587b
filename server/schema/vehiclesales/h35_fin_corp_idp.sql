-- The financing company's side of the IDP exchange as the stand-in answers it: its
-- statuses and, per deal, what was sent, by whom and when, and what came back. The
-- methods answer only while installed_interface lists IDPInterface.

INSERT INTO installed_interface (name) SELECT 'IDPInterface'
 WHERE NOT EXISTS (SELECT 1 FROM installed_interface WHERE name = 'IDPInterface');

CREATE TABLE fin_corp_idp_status (
    id          INTEGER PRIMARY KEY,
    description VARCHAR2(100) NOT NULL
);
INSERT INTO fin_corp_idp_status (id, description) VALUES
    (0, 'Rendelés küldhető'), (1, 'Rendelés elküldve'), (2, 'Rendelés elutasítva'), (3, 'Számla küldhető'),
    (4, 'Számla elküldve'), (5, 'Lezárva');

CREATE TABLE fin_corp_idp_data (
    basic_data_id          VARCHAR2(40) PRIMARY KEY,
    status_id              INTEGER NOT NULL DEFAULT 0,
    order_send_date        DATE,
    order_send_usr_name    VARCHAR2(100),
    order_response_date    DATE,
    order_msg_approved     VARCHAR2(2000),
    invoice_send_date      DATE,
    invoice_send_usr_name  VARCHAR2(100),
    invoice_response_date  DATE,
    invoice_msg_car_paid   VARCHAR2(2000),
    invoice_total_paid_ups NUMBER(16,2),
    invoice_due_date       DATE,
    inv_number             VARCHAR2(40)
);

-- The demo deal's order went out a week ago and was approved; its invoice may go.
INSERT INTO fin_corp_idp_data (basic_data_id, status_id, order_send_date, order_send_usr_name, order_response_date,
                               order_msg_approved, inv_number)
VALUES ('3', 3, datetime('now', '-7 day'), 'Kiss Anna', datetime('now', '-6 day'),
        'A finanszírozást jóváhagytuk, a számla küldhető.', 'SZ-2024-0117');
