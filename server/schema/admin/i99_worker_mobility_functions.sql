-- The functions a worker has in the mobility-services module: codes of the service
-- categories (code_list 'volm_service_category'), one row per worker and code.
CREATE TABLE worker_volm_function (
    cus_link_id INTEGER NOT NULL REFERENCES cus_link (cus_link_id),
    code        VARCHAR2(20) NOT NULL,
    PRIMARY KEY (cus_link_id, code)
);
