-- The background jobs that the data-exchange calls start (file-format runs, imports,
-- exports): the job table grows the columns of the job log, each job keeps its log lines,
-- and the statuses have names in the lingual table. A job started this way walks through
-- its steps, one step each time it is looked at; the jobs of test.create_job keep walking
-- through their list of states.

ALTER TABLE server_job ADD COLUMN job_name VARCHAR2(60);
ALTER TABLE server_job ADD COLUMN file_format VARCHAR2(200);
ALTER TABLE server_job ADD COLUMN format_type_id VARCHAR2(60);
ALTER TABLE server_job ADD COLUMN in_out VARCHAR2(3);
ALTER TABLE server_job ADD COLUMN start_date DATE;
ALTER TABLE server_job ADD COLUMN end_date DATE;
ALTER TABLE server_job ADD COLUMN state VARCHAR2(200);
ALTER TABLE server_job ADD COLUMN status VARCHAR2(30);
ALTER TABLE server_job ADD COLUMN terminal VARCHAR2(100);
ALTER TABLE server_job ADD COLUMN file_name VARCHAR2(400);
ALTER TABLE server_job ADD COLUMN logfile_encoding VARCHAR2(30);
ALTER TABLE server_job ADD COLUMN options CLOB;
-- JSON array of the steps still to come: [kind, payload] each; the result file's name and
-- text, written to the file store when the last step is taken.
ALTER TABLE server_job ADD COLUMN steps CLOB;
ALTER TABLE server_job ADD COLUMN step_pos INTEGER DEFAULT 0;
ALTER TABLE server_job ADD COLUMN result_file VARCHAR2(400);
ALTER TABLE server_job ADD COLUMN result_text CLOB;

CREATE TABLE server_job_log (
    job_id  VARCHAR2(200) NOT NULL REFERENCES server_job (job_id) ON DELETE CASCADE,
    line_no INTEGER NOT NULL,
    text    VARCHAR2(4000),
    PRIMARY KEY (job_id, line_no)
);

INSERT INTO qiro_sequences (name, value) VALUES ('SERVER_JOB_SEQ', 100000);
