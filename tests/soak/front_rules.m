function front = front_rules(X)
  % The first-front marks of X computed from the dominance rule, vectorised
  % over all ordered pairs: column j dominates column i when X(:, i) >= X(:, j)
  % in all M rows and X(:, i) <= X(:, j) in fewer than M (NaN rows count for
  % neither comparison).
  [M, N] = size(X);
  Xi = reshape(X, M, N, 1);
  Xj = reshape(X, M, 1, N);
  atLeast = reshape(sum(Xi >= Xj, 1), N, N);  % (i, j)
  atMost = reshape(sum(Xi <= Xj, 1), N, N);
  dominates = (atLeast == M) & (atMost < M);
  dominates(logical(eye(N))) = false;
  front = int32((1:N)');
  front(any(dominates, 2)) = -1;
end
