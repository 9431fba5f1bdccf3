-- The functions the program's statements call, as SQLite gets them registered on its connection.
create or replace function year(timestamp) returns integer
  as $$ select extract(year from $1)::integer $$ language sql immutable;
create or replace function month(timestamp) returns integer
  as $$ select extract(month from $1)::integer $$ language sql immutable;
create or replace function day(timestamp) returns integer
  as $$ select extract(day from $1)::integer $$ language sql immutable;
create or replace function len(text) returns integer
  as $$ select length($1) $$ language sql immutable;
-- Counts the interval boundaries crossed between a and b.
create or replace function datediff(part text, a timestamp, b timestamp) returns integer as $$
  select case lower(part)
    when 'yyyy' then extract(year from b)::integer - extract(year from a)::integer
    when 'q' then (extract(year from b)::integer * 4 + (extract(month from b)::integer - 1) / 3)
                - (extract(year from a)::integer * 4 + (extract(month from a)::integer - 1) / 3)
    when 'm' then (extract(year from b)::integer * 12 + extract(month from b)::integer)
                - (extract(year from a)::integer * 12 + extract(month from a)::integer)
    when 'd' then b::date - a::date
    when 'y' then b::date - a::date
    when 'w' then (b::date - a::date) / 7
    when 'ww' then ((b::date - date '2000-01-02') - (extract(dow from b)::integer)
                  - (a::date - date '2000-01-02') + (extract(dow from a)::integer)) / 7
    when 'h' then (floor(extract(epoch from b) / 3600) - floor(extract(epoch from a) / 3600))::integer
    when 'n' then (floor(extract(epoch from b) / 60) - floor(extract(epoch from a) / 60))::integer
    when 's' then (floor(extract(epoch from b)) - floor(extract(epoch from a)))::integer
  end
$$ language sql immutable;
