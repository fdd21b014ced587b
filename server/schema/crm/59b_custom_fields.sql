-- Custom fields: the kinds of the types are digits ("0" text, "1" number, "2" date,
-- "3" switch), "basedata" marks a type whose value is typed in (a text type without
-- it is picked from its value list: "Foglalkozás" is such a list), and the numbered
-- values of task dossiers.

INSERT INTO qiro_sequences (name, value) VALUES ('USER_DATA_TYPE_SEQ', 100);
UPDATE user_data_type SET datatype = '0' WHERE datatype = 'S';
UPDATE user_data_type SET basedata = 'y' WHERE user_data_type_id = 1;
UPDATE user_data_type SET basedata = NULL WHERE user_data_type_id = 2;

CREATE TABLE task_file_user_datas (
    task_file_user_data_id INTEGER PRIMARY KEY,
    task_file_guid         VARCHAR2(40) NOT NULL,
    order_no               INTEGER,
    user_data_type_id      INTEGER NOT NULL,
    data_str               VARCHAR2(200),
    data_num               NUMBER,
    data_date              DATE,
    data_flag              VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('TASK_FILE_USER_DATAS_SEQ', 100);
