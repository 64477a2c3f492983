NAME          RANGEF
ROWS
 N  COST
 E  E1
 L  L1
 G  G1
COLUMNS
    X1        COST                 1   E1                   1
    X1        L1                   1
    X2        COST                 2   E1                   1
    X2        L1                  -1   G1                   1
    X3        COST                 3   E1                   1
    X3        L1                   2
    X4        COST              -1.5   E1                   1
    X4        G1                   1
    X5        COST               0.7   E1                   1
    X5        L1                   1   G1                   2
RHS
    RHS       E1                  10   L1                   8
    RHS       G1                   3
RANGES
    RAN       L1                   6
BOUNDS
 LO BND       X1                  -2
 UP BND       X1                   3
 LO BND       X2                 0.5
 UP BND       X3                   6
 UP BND       X4                   5
 FX BND       X5                 0.2
ENDATA
