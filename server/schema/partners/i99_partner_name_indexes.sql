-- The partner search asks a typed beginning of the name, surname, forename or code as a
-- range of their search forms: each is indexed, so that a search reads the partners it
-- finds, not the register.
CREATE INDEX customer_nls_surname ON customer (nls_surname);
CREATE INDEX customer_nls_forename ON customer (nls_forename);
CREATE INDEX customer_nls_cuscode ON customer (nls_cuscode);
CREATE INDEX customer_synonym_name ON customer (synonym_name);
CREATE INDEX customer_synonym_surname ON customer (synonym_surname);
CREATE INDEX customer_synonym_forename ON customer (synonym_forename);
