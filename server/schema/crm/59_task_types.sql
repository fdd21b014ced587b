-- Task types of the CRM: their key sequence, the right that edits them, and the
-- chains (which types may follow a type).

INSERT INTO qiro_sequences (name, value) VALUES ('TASK_TYPE_SEQ', 100);

INSERT INTO zsm_function (function_code, description) VALUES ('tasks', 'CRM feladatok kezelése');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'tasks');

CREATE TABLE task_type_link (
    task_type_id1 INTEGER NOT NULL,
    task_type_id2 INTEGER NOT NULL,
    PRIMARY KEY (task_type_id1, task_type_id2)
);
-- A call may lead to a visit, a visit to a test drive or an e-mail.
INSERT INTO task_type_link VALUES (1, 3), (3, 4), (3, 2);
